// Texts handed back into a caller's buffer, as the common controls' GET messages do.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "windows.h"

namespace comctl {

// As much of `text` as fits in `size` bytes with its terminating zero; nothing when no room.
inline void CopyText(const std::string& text, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace comctl
