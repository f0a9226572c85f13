/*
 * Subtracts the parent's origin from the pop-up's corner: a parent at (100, 50) and a pop-up at
 * (120, 80) give (20, 30).
 */
#include "backend/wayland/popup_placement.h"

#include <algorithm>

namespace backend::wayland {

PopupAnchor AnchorPopup(POINT parentOrigin, const RECT& popup)
{
    PopupAnchor anchor;
    anchor.x = popup.left - parentOrigin.x;
    anchor.y = popup.top - parentOrigin.y;
    anchor.popupWidth = std::max<int>(1, popup.right - popup.left);
    anchor.popupHeight = std::max<int>(1, popup.bottom - popup.top);
    return anchor;
}

}  // namespace backend::wayland
