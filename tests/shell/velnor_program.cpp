/*
 * Supplies the values expected of Velnor to the shared resource checks. Its accelerator list is
 * not empty, so those checks require a table and compare it entry by entry; menu items and
 * accelerators must therefore stand here in the order of the compiled resources.
 */
#include "program_resources.h"
#include "res/model.h"

namespace shelltest {

namespace {

// Compared like any other item, so a separator must be stored with empty text and id 0.
constexpr ExpectedMenuItem kSeparator{"", 0, res::kMenuSeparator};

}  // namespace

// Two entries may share a command, as 0x5A and 0x08 do with 57643. The last entry's 0x85 is 0x05
// plus the end mark 0x80.
const ExpectedProgram kProgram{
    .name = "Velnor",
    .documentFields = {"Velnor", "", "Velnor", "", "", "Velnor.Document", "Velnor Document"},
    .menu =
        {
            {"&File",
             {
                 {"&New\tCtrl+N", 57600, 0},
                 {"&Open...\tCtrl+O", 57601, 0},
                 {"&Save\tCtrl+S", 57603, 0},
                 {"Save &As...", 57604, 0},
                 kSeparator,
                 {"Recent File", 57616, res::kMenuGrayed},
                 kSeparator,
                 {"E&xit", 57665, 0},
             }},
            {"&Edit",
             {
                 {"&Undo\tCtrl+Z", 57643, 0},
                 kSeparator,
                 {"Cu&t\tCtrl+X", 57635, 0},
                 {"&Copy\tCtrl+C", 57634, 0},
                 {"&Paste\tCtrl+V", 57637, 0},
             }},
            {"&Help", {{"&About Velnor...", 57664, 0}}},
        },
    .accelerators =
        {
            {0x09, 0x4E, 57600},
            {0x09, 0x4F, 57601},
            {0x09, 0x53, 57603},
            {0x09, 0x5A, 57643},
            {0x09, 0x58, 57635},
            {0x09, 0x43, 57634},
            {0x09, 0x56, 57637},
            {0x11, 0x08, 57643},
            {0x05, 0x2E, 57635},
            {0x09, 0x2D, 57634},
            {0x05, 0x2D, 57637},
            {0x01, 0x75, 57680},
            {0x85, 0x75, 57681},
        },
    .icons = {128, 129},
    .aboutIconWidth = 20,
    .copyrightWidth = 119,
};

}  // namespace shelltest
