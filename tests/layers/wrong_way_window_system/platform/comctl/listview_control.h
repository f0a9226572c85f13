// A common control's header that the window manager below must not reach.
#pragma once
