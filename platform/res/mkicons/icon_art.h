// The pictures of the programs' icons, each drawn for its own size.
#pragma once

#include <vector>

#include "res/mkicons/icon_canvas.h"

namespace mkicons {

// A little window: a title bar over a client area that holds a slider and a gauge.
std::vector<IconImage> ApplicationIcon();
// A page of text with its top-right corner folded over.
std::vector<IconImage> DocumentIcon();

}  // namespace mkicons
