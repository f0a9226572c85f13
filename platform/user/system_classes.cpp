// The window classes that the window system itself provides: its controls, dialogs and menus.
#include "user/class.h"
#include "user/controls/button.h"
#include "user/controls/edit.h"
#include "user/controls/listbox.h"
#include "user/dialog.h"
#include "user/menu_popup.h"
#include "user/system_classes.h"

namespace user {

void RegisterSystemClasses()
{
    RegisterStaticAndButtonClasses();
    RegisterEditClass();
    RegisterListBoxAndScrollBarClasses();
    RegisterDialogClass();
    RegisterMenuClasses();
}

}  // namespace user
