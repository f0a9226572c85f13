// The window classes that the window system itself provides: its controls, dialogs and menus.
#include "user/class.h"
#include "user/system_classes.h"

namespace user {

void RegisterSystemClasses()
{
}

}  // namespace user
