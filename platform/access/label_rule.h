// Which static control names a control that has no caption of its own: of the static controls
// created before it among its siblings, the one that stands nearest above it (overlapping it
// across) or nearest to its left (overlapping it down), as a form lays a label out before the
// field it names. A label with no text names nothing.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "windows.h"

namespace a11y {

struct Sibling {
    bool isLabel = false;  // a static control showing text
    std::string text;
    RECT rect{};           // in the parent's coordinates
};

// The index in `siblings` (in creation order) of the label of `siblings[index]`, or -1.
int LabelOf(std::span<const Sibling> siblings, std::size_t index);

}  // namespace a11y
