/*
 * Describes Velnor to the shared test code: its name, the menus with their grayed items, that it
 * has accelerators, a check of the view's range slider and a way to begin again with a new
 * application object. The check only reads the slider and returns an empty list when nothing is
 * wrong.
 */
#include <new>

#include "RangeSliderCtrl.h"
#include "Velnor.h"
#include "program_fixture.h"

namespace programtest {

namespace {

// A range waiting to be read runs upwards and its length is its span.
std::vector<std::string> ViewFaults()
{
    std::vector<std::string> faults;
    HWND view = GetDlgItem(AfxGetMainWnd()->m_hWnd, AFX_IDW_PANE_FIRST);
    // Only a window with a lasting CWnd object gives a pointer here, otherwise null. The cast
    // itself checks nothing, so child 101 has to be a CRangeSliderCtrl.
    const auto* slider = static_cast<const CRangeSliderCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(view, 101)));
    if (slider == nullptr) {
        faults.push_back("the view has no range slider");
        return faults;
    }
    int start = slider->GetSelStart();
    int end = slider->GetSelEnd();
    int length = slider->GetSelLength();
    // The values are compared only while a change is waiting: 10 to 30 needs a length of 20, and
    // 30 to 10 is a fault whatever the length.
    if (slider->IsSelChanged() && (start > end || length != end - start))
        faults.push_back("the range waiting runs from " + std::to_string(start) + " to " + std::to_string(end) +
                         " with a length of " + std::to_string(length));
    return faults;
}

}  // namespace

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
    .viewFaults = ViewFaults,
};

void RenewApplication()
{
    theApp.~CVelnorApp();
    new (&theApp) CVelnorApp;
}

}  // namespace programtest
