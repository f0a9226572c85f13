#include <new>

#include "Velnor.h"
#include "program_fixture.h"

namespace programtest {

// Nothing handles the Edit commands, so they are grayed; the recent-file placeholder stays
// grayed while the list is empty.
const ProgramFacts kProgram{
    .name = "Velnor",
    .menu =
        {
            {"&File",
             {
                 {"&New\tCtrl+N", ID_FILE_NEW},
                 {"&Open...\tCtrl+O", ID_FILE_OPEN},
                 {"&Save\tCtrl+S", ID_FILE_SAVE},
                 {"Save &As...", ID_FILE_SAVE_AS},
                 {},
                 {"Recent File", ID_FILE_MRU_FILE1, true},
                 {},
                 {"E&xit", ID_APP_EXIT},
             }},
            {"&Edit",
             {
                 {"&Undo\tCtrl+Z", ID_EDIT_UNDO, true},
                 {},
                 {"Cu&t\tCtrl+X", ID_EDIT_CUT, true},
                 {"&Copy\tCtrl+C", ID_EDIT_COPY, true},
                 {"&Paste\tCtrl+V", ID_EDIT_PASTE, true},
             }},
            {"&Help", {{"&About Velnor...", ID_APP_ABOUT}}},
        },
    .hasAccelerators = true,
};

void RenewApplication()
{
    theApp.~CVelnorApp();
    new (&theApp) CVelnorApp;
}

}  // namespace programtest
