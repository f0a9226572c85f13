// Check states of a dialog's buttons, by control identifier.
#include <vector>

#include "windows.h"

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr)
        return FALSE;
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    // A missing button reads as unchecked rather than as an error.
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

// Checks the button `check` and clears the others from `first` to `last`: with 10, 12 and 11,
// buttons 10 and 12 are cleared. A `check` outside the range clears them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    if (!IsWindow(dialog))
        return FALSE;
    // Taken first: a button's handler may change the dialog's children.
    std::vector<HWND> inRange;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        if (id >= first && id <= last)
            inRange.push_back(child);
    }
    // A handler run by an earlier button may have destroyed a later one, hence the test before
    // each send.
    for (HWND child : inRange)
        if (IsWindow(child))
            SendMessageA(child, BM_SETCHECK, GetDlgCtrlID(child) == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
