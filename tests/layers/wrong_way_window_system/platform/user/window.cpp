// A window manager source that reaches up into the common controls.
#include "comctl/listview_control.h"
