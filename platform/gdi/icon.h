// Icons: a colour image with an AND mask (or an alpha channel), drawn at any size.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "gdi/objects.h"

namespace gdi {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> color;  // 0x00RRGGBB
    std::vector<std::uint8_t> alpha;   // 0 where the screen shows through, 255 where the colour does
    // Set where the mask lets the screen through but the colour is not black: there the
    // screen is inverted by the colour, as the platform's AND-then-XOR drawing does.
    std::vector<std::uint8_t> invert;

    void Allocate(int w, int h);
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

class IconObject : public GdiObject {
public:
    static constexpr ObjectType kType = ObjectType::Icon;
    // `larger` are the images of the icon's file bigger than `image`, for drawing it on a
    // surface of a scale above 1.
    explicit IconObject(IconImage image, std::vector<IconImage> larger = {})
        : GdiObject(kType), m_image(std::move(image)), m_larger(std::move(larger))
    {
    }

    const IconImage& Image() const { return m_image; }
    const std::vector<IconImage>& Larger() const { return m_larger; }
    // The image resampled to `width` by `height`, kept for the next time.
    const IconImage& AtSize(int width, int height);
    // The image to draw at `width` by `height` of the window system's pixels on a surface of
    // `scale`: at scale 1 AtSize's; above, one of the file's images of that many pixels where
    // there is one, or else the smallest that is no smaller resampled (the largest when all are).
    const IconImage& AtScale(int width, int height, int scale);

private:
    IconImage m_image;
    std::vector<IconImage> m_larger;
    std::map<std::pair<int, int>, IconImage> m_scaled;
    std::map<std::pair<int, int>, IconImage> m_fine;  // what AtScale resampled
};

// Resamples an icon: shrinking averages each destination pixel's box of source pixels,
// weighted by their opacity, so the mask's edge blends instead of breaking up; growing
// repeats pixels.
IconImage ScaleIcon(const IconImage& source, int width, int height);

// One icon image: a DIB (BITMAPINFOHEADER, colour bits, AND mask) or a PNG.
bool ParseIconImage(const std::uint8_t* data, std::size_t size, IconImage& image);
// An icon file: its directory and images. The image closest in size to cx by cy is taken
// (the largest when both are 0); one that fits none exactly is resampled to cx by cy. `larger`,
// when given, receives the file's other readable images larger than the one taken, as they are.
bool ParseIconFile(const std::uint8_t* data, std::size_t size, int cx, int cy, IconImage& image,
                   std::vector<IconImage>* larger = nullptr);

// A built-in system icon (IDI_* as a number), 32 by 32, or an empty image for other ids.
IconImage MakeSystemIcon(int id);

HICON CreateIconFromImage(IconImage image, std::vector<IconImage> larger = {});

// Draws `icon` at `width` by `height` with its top left at (x, y), logical coordinates of
// `dc`, as DrawIconEx does with `flags`; on a surface of a scale above 1 from AtScale's image.
bool DrawIconObject(HDC dc, IconObject& icon, int x, int y, int width, int height, UINT flags);

// How LoadIcon finds icons of a module; without a loader, only system icons load.
using IconLoader = std::function<HICON(HINSTANCE, LPCSTR)>;
void SetIconLoader(IconLoader loader);
// Where a loader keeps the one shared icon it makes of the icon resource at `resource`: null
// until made, and null again once the graphics layer's objects are reset.
HICON& ResourceIcon(const void* resource);

// The icon's pixels as 0xAARRGGBB rows at `width` by `height` (0 by 0: its own size), for a
// native window's icon. Inverting pixels come out transparent.
bool IconPixels(HICON icon, int width, int height, std::vector<std::uint32_t>& argb);

}  // namespace gdi
