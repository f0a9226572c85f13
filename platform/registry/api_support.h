// What the registry calls share: checking a handle, splitting a subkey path, and the
// platform's protocol for handing back names and data through buffers the caller sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/handles.h"
#include "registry/tree.h"
#include "winreg.h"

namespace registry {

// The open key behind `handle` when it grants every right in `needed`; ERROR_INVALID_HANDLE
// or ERROR_ACCESS_DENIED otherwise.
LSTATUS UseHandle(HKEY handle, REGSAM needed, OpenKey& key);

// The names of a subkey path; a null or empty path names the key itself, and one trailing "\"
// is allowed. Nothing when the path starts with "\", has an empty name or an invalid one.
std::optional<std::vector<std::string>> SplitSubkeyPath(LPCSTR subKey);

// The key at `names` below `key`, opened for `desired`.
OpenKey Below(const OpenKey& key, const std::vector<std::string>& names, REGSAM desired);

// Hands back `data`. A null `buffer` asks only for the size; too small a buffer gives
// ERROR_MORE_DATA. Either way *size ends as the size of the data.
LSTATUS CopyData(std::string_view data, LPBYTE buffer, LPDWORD size);
// Hands back `name` and a NUL. *size is the buffer's size on entry and the name's length
// without the NUL on success; it is left alone on ERROR_MORE_DATA.
LSTATUS CopyName(std::string_view name, LPSTR buffer, LPDWORD size);

// The file time (100 ns steps since 1601) of a time in nanoseconds since 1970; zero for zero.
FILETIME FileTimeOf(std::int64_t unixNs);

}  // namespace registry
