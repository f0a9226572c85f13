#include "gdi/surface.h"

#include <algorithm>

namespace gdi {

void Surface::Resize(int w, int h, std::uint32_t fill)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == width && h == height)
        return;
    // What both sizes share is kept, so a window that grows shows its old pixels until
    // it has repainted.
    std::vector<std::uint32_t> resized(static_cast<std::size_t>(w) * scale * h * scale, fill);
    int keepWidth = std::min(w, width) * scale;
    int keepHeight = std::min(h, height) * scale;
    for (int y = 0; y < keepHeight; ++y)
        std::copy_n(Row(y), keepWidth, resized.data() + static_cast<std::size_t>(y) * w * scale);
    pixels.swap(resized);
    width = w;
    height = h;
}

}  // namespace gdi
