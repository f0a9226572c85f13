// A common control source that reaches into the window manager past its open headers.
#include "user/class.h"
