// A graphics header that reaches up into the window system.
#pragma once

#include "user/window.h"
