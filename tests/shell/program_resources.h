// What one program's resources must hold. Each program's test executable defines its own
// kProgram; the checks that read it are the same for the three.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "wintypes.h"

namespace shelltest {

struct ExpectedMenuItem {
    std::string_view text;
    UINT id = 0;
    UINT flags = 0;
};

struct ExpectedPopup {
    std::string_view text;
    std::vector<ExpectedMenuItem> items;
};

struct ExpectedAccelerator {
    BYTE flags = 0;  // the fVirt byte as stored, the last entry's end mark included
    WORD key = 0;
    WORD cmd = 0;
};

struct ExpectedProgram {
    // The application name, string 57344.
    std::string_view name;
    // The document string's fields, in the order the framework reads them.
    std::array<std::string_view, 7> documentFields;
    std::vector<ExpectedPopup> menu;
    // Empty when the program has no accelerator table.
    std::vector<ExpectedAccelerator> accelerators;
    std::vector<WORD> icons;
    // The About box's two widths that differ between the programs, in dialog units.
    short aboutIconWidth = 0;
    short copyrightWidth = 0;
};

extern const ExpectedProgram kProgram;

}  // namespace shelltest
