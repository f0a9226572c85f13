// Registration of the common controls' classes, on demand rather than at the window system's
// start, as programs of the platform expect: the framework asks before its first control.
#include "comctl/class_traces.h"
#include "comctl/progress.h"
#include "comctl/header.h"
#include "comctl/listview.h"
#include "comctl/trackbar.h"
#include "comctl/updown.h"
#include "comctl/treeview.h"
#include "commctrl.h"
#include "user/class_rows.h"
#include "winsys.h"

namespace {

struct CommonClass {
    DWORD icc;  // the INITCOMMONCONTROLSEX flag that asks for the class
    user::ClassRow row;
};

// No CS_DBLCLKS for the trackbar: a quick second press is one more press, so a subclass that
// watches WM_LBUTTONDOWN sees every press. The list view tells its parent of double-clicks, and the
// tree view opens and closes items on them.
const CommonClass kCommonClasses[] = {
    {ICC_BAR_CLASSES, {.name = TRACKBAR_CLASSA, .proc = comctl::TrackbarProc, .trace = &comctl::kTrackbarTrace}},
    {ICC_PROGRESS_CLASS, {.name = PROGRESS_CLASSA, .proc = comctl::ProgressProc, .trace = &comctl::kProgressTrace}},
    {ICC_UPDOWN_CLASS, {.name = UPDOWN_CLASSA, .proc = comctl::UpDownProc, .trace = &comctl::kUpDownTrace}},
    {ICC_TREEVIEW_CLASSES,
     {.name = WC_TREEVIEWA, .proc = comctl::TreeViewProc, .style = CS_DBLCLKS, .trace = &comctl::kTreeViewTrace}},
    {ICC_LISTVIEW_CLASSES,
     {.name = WC_HEADERA, .proc = comctl::HeaderProc, .style = CS_DBLCLKS, .trace = &comctl::kHeaderTrace}},
    {ICC_LISTVIEW_CLASSES,
     {.name = WC_LISTVIEWA, .proc = comctl::ListViewProc, .style = CS_DBLCLKS, .trace = &comctl::kListViewTrace}},
};

// The trace learns the common controls' names when the library is loaded, before a program asks
// for any of their classes: the trace's filter is read when the window system starts, and a
// filter of TBM_ must be known then, although the framework registers the trackbar only before
// its first one.
struct TracesAtLoad {
    TracesAtLoad() { comctl::AddClassTraces(); }
} const kTracesAtLoad;

}  // namespace

void comctl::AddClassTraces()
{
    for (const CommonClass& c : kCommonClasses)
        trace::AddClassTrace(c.row.name, *c.row.trace);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc)
{
    if (icc == nullptr || icc->dwSize != sizeof(INITCOMMONCONTROLSEX) || !winsys::IsStarted())
        return FALSE;
    // Classes go with the start they were registered in: a class already there was
    // registered in this start, and a new start finds none and registers each anew.
    bool all = true;
    for (const CommonClass& c : kCommonClasses) {
        if ((icc->dwICC & c.icc) == 0)
            continue;
        if (!user::ClassRegistered(c.row.name))
            user::AddSystemClasses({&c.row, 1});
        all = all && user::ClassRegistered(c.row.name);
    }
    return all ? TRUE : FALSE;
}

void InitCommonControls()
{
    INITCOMMONCONTROLSEX all;
    all.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&all);
}
