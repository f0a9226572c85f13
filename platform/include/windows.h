// The window system's public interface, as programs include it.
#pragma once

#include "wintypes.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winver.h"
