// What the backends read from the environment.
#pragma once

#include <cstdlib>

namespace backend {

// The value of the variable `name`, or null when it is unset or empty (an empty value counts as
// not set, as the shell's `${name:-}` does).
inline const char* Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

inline bool IsSet(const char* name) { return Setting(name) != nullptr; }

// Start-up measurements: WINSYS_EXIT_AFTER_FIRST_FRAME ends the program once its first frame
// is on screen, as an ordinary quit.
inline bool ExitAfterFirstFrame() { return IsSet("WINSYS_EXIT_AFTER_FIRST_FRAME"); }

}  // namespace backend
