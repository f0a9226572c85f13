// Tiles bearing a letter: the small pictures that mark the rows of a list or tree.
#pragma once

#include <vector>

#include "res/mkicons/icon_canvas.h"

namespace mkicons {

// A raised square tile (light grey upper and left edges, black lower and right edges, a
// mid-grey face) with a capital L in `letter`. Every pixel is opaque.
std::vector<IconImage> LetterTileIcon(Color letter);

}  // namespace mkicons
