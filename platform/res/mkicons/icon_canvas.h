// A square 16-colour picture with transparency, drawn pixel by pixel, and the icon file
// that holds a set of them.
#pragma once

#include <vector>

#include "wintypes.h"

namespace mkicons {

// The standard 16-colour VGA palette, in the platform's order.
enum class Color : BYTE {
    Black,
    DarkRed,
    DarkGreen,
    DarkYellow,
    DarkBlue,
    DarkMagenta,
    DarkCyan,
    LightGray,
    DarkGray,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
};

class IconImage {
public:
    // Every pixel starts transparent.
    explicit IconImage(int size);

    int Size() const { return m_size; }
    bool IsOpaque(int x, int y) const;
    Color At(int x, int y) const;

    // Points outside the picture are ignored, so shapes may run over its edge.
    void Plot(int x, int y, Color color);
    // Right and bottom edges are exclusive.
    void FillRect(const RECT& rect, Color color);
    void FrameRect(const RECT& rect, Color color);
    // Both end points are drawn.
    void Line(int x0, int y0, int x1, int y1, Color color);
    // Fills the transparent area around (x, y) that opaque pixels enclose.
    void FloodFill(int x, int y, Color color);

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_size && y < m_size; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_size + x; }

    int m_size{0};
    std::vector<Color> m_colors{};
    std::vector<bool> m_opaque{};
};

// An icon file: the directory, then for each image a BITMAPINFOHEADER, the palette, the
// 4-bit colour bits (transparent pixels black) and the AND mask (transparent pixels set),
// rows bottom-up as the platform stores them.
std::vector<BYTE> WriteIconFile(const std::vector<IconImage>& images);

}  // namespace mkicons
