/*
 * Walks the list and tree of the running program and returns a line of text for each thing out of
 * place, so an empty result means the view is whole. ViewFaults reads the controls through window
 * messages alone and changes nothing in them, so it can run between two inputs. It reaches other
 * tests through kProgram, next to the program's name and menu. RenewApplication stands apart and
 * gives a test a fresh application object.
 */
#include <new>

#include "Tavrin2.h"
#include "commctrl.h"
#include "program_fixture.h"
#include "resource.h"

namespace programtest {

namespace {

HTREEITEM Next(HWND tree, HTREEITEM item, UINT how)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

// Goes depth first: an item, then its children, then its next sibling. The count runs on through
// the recursion, so a fault gives the item's place in that order, with the root as 1.
void CheckTreeItems(HWND tree, HTREEITEM first, int& count, std::vector<std::string>& faults)
{
    for (HTREEITEM item = first; item != nullptr; item = Next(tree, item, TVGN_NEXT)) {
        ++count;
        char text[256] = {};
        TVITEMA info;
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = sizeof text;
        if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info)) || text[0] == '\0')
            faults.push_back("tree item " + std::to_string(count) + " has no label");
        CheckTreeItems(tree, Next(tree, item, TVGN_CHILD), count, faults);
    }
}

// The list keeps its six rows and the tree its 25 items, every one of them labelled.
std::vector<std::string> ViewFaults()
{
    std::vector<std::string> faults;
    // The main window must exist here, since its handle is read without a test.
    HWND view = GetDlgItem(AfxGetMainWnd()->m_hWnd, AFX_IDW_PANE_FIRST);
    HWND list = GetDlgItem(view, IDC_TEAM_LIST);
    auto rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    if (rows != 6)
        faults.push_back("the list has " + std::to_string(rows) + " rows");
    for (int row = 0; row < rows; ++row) {
        char text[256] = {};
        LVITEMA item;
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        if (SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) <= 0)
            faults.push_back("list row " + std::to_string(row) + " has no label");
    }
    HWND tree = GetDlgItem(view, IDC_TEAM_TREE);
    int items = 0;
    CheckTreeItems(tree, Next(tree, nullptr, TVGN_ROOT), items, faults);
    // The control's own count is compared with the walk's, so an item that the links no longer
    // reach shows up as a difference.
    auto counted = static_cast<int>(SendMessageA(tree, TVM_GETCOUNT, 0, 0));
    if (items != 25 || counted != 25)
        faults.push_back("the tree has " + std::to_string(items) + " items reached, " + std::to_string(counted) +
                         " counted");
    return faults;
}

}  // namespace

const ProgramFacts kProgram{
    .name = "Tavrin2",
    .menu =
        {
            {"&File", {{"E&xit", ID_APP_EXIT}}},
            {"&Help", {{"&About Tavrin2...", ID_APP_ABOUT}}},
        },
    .hasAccelerators = false,
    .viewFaults = ViewFaults,
};

void RenewApplication()
{
    // The object is rebuilt in its own storage, so the address of theApp stays the same.
    theApp.~CTavrin2App();
    new (&theApp) CTavrin2App;
}

}  // namespace programtest
