// Where a pop-up (a menu, a combo box's list) goes on Wayland, where a client knows no screen
// positions: against its parent surface, from where the window system placed both. The pop-up
// is anchored to the one pixel of the parent at its own top left and grows down and to the
// right from it; the compositor slides it, or flips it upwards, where the output ends.
#pragma once

#include "wintypes.h"

namespace backend::wayland {

struct PopupAnchor {
    int x = 0, y = 0, width = 1, height = 1;  // the anchor rectangle, in the parent's surface
    int popupWidth = 1, popupHeight = 1;
};

// `parentOrigin` is where the window system has the parent's content, `popup` the pop-up's
// rectangle, both in its screen coordinates.
PopupAnchor AnchorPopup(POINT parentOrigin, const RECT& popup);

}  // namespace backend::wayland
