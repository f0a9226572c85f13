// The platform's headers and resource scripts, as far as resource scripts use them. A
// script includes them by name ("afxres.h", <windows.h>); the compiler does not read them
// but knows their constants itself, taken from this system's public headers as it is built.
#pragma once

#include <span>
#include <string_view>

namespace wrc {

struct PlatformSymbol {
    std::string_view name;
    long long value;
};

// Command and string ids, control ids, window, dialog and control styles, virtual keys,
// languages and the version-block constants.
std::span<const PlatformSymbol> PlatformSymbols();

// Whether a file name (any directory part ignored, case ignored) names one of the
// platform's headers.
bool IsPlatformHeader(std::string_view fileName);
// Whether it names one of the framework's own resource scripts, whose resources the
// framework provides itself, so including them adds nothing to a program's module.
bool IsPlatformScript(std::string_view fileName);

}  // namespace wrc
