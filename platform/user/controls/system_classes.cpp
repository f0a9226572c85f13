// The window classes that the window system itself provides: its controls, dialogs and menus,
// one row each.
#include "user/system_classes.h"

#include "user/class.h"
#include "user/controls/button.h"
#include "user/controls/combobox.h"
#include "user/controls/edit.h"
#include "user/controls/listbox.h"
#include "user/controls/scrollbar.h"
#include "user/controls/static.h"
#include "user/menu_popup.h"
#include "user/scroll_nc.h"

namespace user {

void RegisterSystemClasses()
{
    const ClassRow rows[] = {
        {.name = "Static", .proc = StaticProc, .style = CS_DBLCLKS},
        {.name = "Button", .proc = ButtonProc, .style = CS_DBLCLKS},
        {.name = "Edit", .proc = EditProc, .style = CS_DBLCLKS, .cursor = IDC_IBEAM},
        // A quick second press on an arrow is one more press, not lost.
        {.name = "ScrollBar", .proc = ScrollBarProc, .style = CS_DBLCLKS},
        {.name = kScrollTrackerClass, .proc = ScrollTrackerProc, .cursor = nullptr},
        {.name = "ListBox", .proc = ListBoxProc, .style = CS_DBLCLKS},
        // A second click on the face comes as a press, which closes the list it opened.
        {.name = "ComboBox", .proc = ComboBoxProc},
        // The drop-down list keeps its combo box in a second slot.
        {.name = kComboListClass, .proc = ComboListProc, .style = CS_SAVEBITS,
         .windowExtra = static_cast<int>(2 * sizeof(LONG_PTR))},
        {.name = WC_DIALOG, .proc = DefDlgProcA, .style = CS_DBLCLKS | CS_SAVEBITS, .windowExtra = DLGWINDOWEXTRA},
        {.name = kPopupMenuClass, .proc = PopupMenuProc, .windowExtra = kPopupMenuExtra},
    };
    AddSystemClasses(rows);
}

}  // namespace user
