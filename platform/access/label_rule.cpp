#include "access/label_rule.h"

#include <limits>

namespace a11y {

namespace {

bool Overlap(LONG aFrom, LONG aTo, LONG bFrom, LONG bTo) { return aFrom < bTo && bFrom < aTo; }

// How far `label` stands before `control`, above or to the left; -1 when it stands elsewhere.
long Distance(const RECT& label, const RECT& control)
{
    if (label.bottom <= control.top && Overlap(label.left, label.right, control.left, control.right))
        return control.top - label.bottom;
    if (label.right <= control.left && Overlap(label.top, label.bottom, control.top, control.bottom))
        return control.left - label.right;
    return -1;
}

}  // namespace

int LabelOf(std::span<const Sibling> siblings, std::size_t index)
{
    if (index >= siblings.size())
        return -1;
    const RECT& control = siblings[index].rect;
    int best = -1;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < index; ++i) {
        const Sibling& s = siblings[i];
        if (!s.isLabel || s.text.empty())
            continue;
        long distance = Distance(s.rect, control);
        // The later of two as near wins: it was made for this control.
        if (distance >= 0 && distance <= bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace a11y
