/*
 * Describes Tavrin to the shared test code: its name, its menu, that it has no accelerators, a
 * check of its view and a way to begin again with a new application object. The check returns one
 * line for each gauge out of range, and an empty list when both are in order.
 */
#include <new>

#include "Tavrin.h"
#include "commctrl.h"
#include "program_fixture.h"

namespace programtest {

namespace {

// The bar and the slider stand within their ranges.
std::vector<std::string> ViewFaults()
{
    std::vector<std::string> faults;
    HWND view = GetDlgItem(AfxGetMainWnd()->m_hWnd, AFX_IDW_PANE_FIRST);
    HWND bar = GetDlgItem(view, 101);
    PBRANGE range{};
    SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    auto position = static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0));
    if (position < range.iLow || position > range.iHigh)
        faults.push_back("the bar stands at " + std::to_string(position) + ", outside " + std::to_string(range.iLow) +
                         " .. " + std::to_string(range.iHigh));
    HWND slider = GetDlgItem(view, 102);
    auto thumb = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
    if (thumb < 0 || thumb > 100)
        faults.push_back("the slider stands at " + std::to_string(thumb));
    return faults;
}

}  // namespace

const ProgramFacts kProgram{
    .name = "Tavrin",
    .menu =
        {
            {"&File", {{"E&xit", ID_APP_EXIT}}},
            {"&Help", {{"&About Tavrin...", ID_APP_ABOUT}}},
        },
    .hasAccelerators = false,
    .viewFaults = ViewFaults,
};

void RenewApplication()
{
    // The new object is built in the storage of the old one, so theApp keeps its address; the
    // destructor has to run first.
    theApp.~CTavrinApp();
    new (&theApp) CTavrinApp;
}

}  // namespace programtest
