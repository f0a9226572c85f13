// Image lists: the images live side by side, four to a row, in one colour bitmap and, for a
// masked list, one monochrome mask bitmap (white where the image is transparent, and the
// image black there), each selected into a memory DC of the list's own. Drawing is BitBlt
// from those: the mask ANDed, then the image ORed. When the window system runs at a scale
// above 1, a list also keeps the images of each icon put in it, and draws the icon from them
// on a surface of that scale, at the screen's resolution.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "commctrl.h"
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/icon.h"
#include "gdi/raster.h"
#include "common/handle_table.h"
#include "winsys.h"

namespace comctl {

namespace {

constexpr int kColumns = 4;
constexpr int kMinGrowth = 4;
constexpr int kMaxSide = 256;

// The 16 standard colours a 4-bit list keeps.
constexpr std::uint32_t kStandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

std::uint32_t NearestStandardColour(std::uint32_t p)
{
    auto distance = [p](std::uint32_t c) {
        int d = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int e = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((c >> shift) & 0xff);
            d += e * e;
        }
        return d;
    };
    return *std::min_element(std::begin(kStandardColours), std::end(kStandardColours),
                             [&](std::uint32_t a, std::uint32_t b) { return distance(a) < distance(b); });
}

// A bitmap selected into a memory DC of its own for the life of the list.
struct Strip {
    HDC dc{nullptr};
    HBITMAP bitmap{nullptr};

    void Make(int width, int height, bool mono)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
        SelectObject(dc, bitmap);
    }
    void Free()
    {
        DeleteDC(dc);
        DeleteObject(bitmap);
        dc = nullptr;
        bitmap = nullptr;
    }
};

class ImageList {
public:
    ImageList(int cx, int cy, UINT flags, int initial, int grow)
        : m_cx(cx), m_cy(cy), m_masked((flags & ILC_MASK) != 0),
          m_fourBit((flags & ILC_COLORDDB) == ILC_COLOR || (flags & ILC_COLORDDB) == ILC_COLOR4),
          m_grow(std::max(grow, kMinGrowth))
    {
        Reserve(std::max(initial, 1));
    }
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;
    ~ImageList()
    {
        m_image.Free();
        m_mask.Free();
    }

    int Count() const { return m_count; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    COLORREF SetBk(COLORREF c) { return std::exchange(m_bk, c == CLR_NONE ? CLR_NONE : (c & 0xffffff)); }
    COLORREF Bk() const { return m_bk; }

    int ReplaceIcon(int index, HICON icon);
    int Add(HBITMAP image, HBITMAP mask);
    bool Remove(int index);
    bool Draw(int index, HDC dc, int x, int y, UINT style) const;

private:
    POINT Cell(int index) const { return POINT{(index % kColumns) * m_cx, (index / kColumns) * m_cy}; }
    bool Reserve(int capacity);
    // The slot for index `index` (-1: a new one at the end), or -1.
    int Slot(int index);
    void FinishCell(int index);
    void Tint(int index, HDC dc, int x, int y, UINT style) const;
    void KeepIcon(int slot, const gdi::IconObject* icon);
    void FillCell(HDC dc, int x, int y, COLORREF colour) const;
    // The icon image `index` was made from, when it is to be drawn from it on `dc`.
    gdi::IconObject* FinerIcon(int index, HDC dc) const;

    int m_cx;
    int m_cy;
    bool m_masked;
    bool m_fourBit;
    int m_grow;
    int m_count{0};
    int m_capacity{0};
    COLORREF m_bk{CLR_NONE};
    Strip m_image;
    Strip m_mask;  // only for a masked list
    // For each image, the icon it was made from (null for one from a bitmap), while the
    // window system runs at a scale above 1.
    std::vector<std::unique_ptr<gdi::IconObject>> m_icons;
};

bool ImageList::Reserve(int capacity)
{
    if (capacity <= m_capacity)
        return true;
    int rows = (capacity + kColumns - 1) / kColumns;
    Strip image, mask;
    image.Make(kColumns * m_cx, rows * m_cy, false);
    if (m_masked)
        mask.Make(kColumns * m_cx, rows * m_cy, true);
    if (image.bitmap == nullptr || (m_masked && mask.bitmap == nullptr)) {
        image.Free();
        mask.Free();
        return false;
    }
    // The cells keep their places, since the rows stay as wide.
    int usedRows = (m_count + kColumns - 1) / kColumns;
    if (m_image.dc != nullptr) {
        BitBlt(image.dc, 0, 0, kColumns * m_cx, usedRows * m_cy, m_image.dc, 0, 0, SRCCOPY);
        if (m_masked)
            BitBlt(mask.dc, 0, 0, kColumns * m_cx, usedRows * m_cy, m_mask.dc, 0, 0, SRCCOPY);
    }
    m_image.Free();
    m_mask.Free();
    m_image = image;
    m_mask = mask;
    m_capacity = rows * kColumns;
    return true;
}

int ImageList::Slot(int index)
{
    if (index >= 0)
        return index < m_count ? index : -1;
    if (m_count == m_capacity && !Reserve(m_capacity + m_grow))
        return -1;
    return m_count++;
}

// A 4-bit list keeps only the standard colours; a masked list keeps its image black where
// the mask is white.
void ImageList::FinishCell(int index)
{
    gdi::Surface* image = gdi::BitmapSurface(m_image.bitmap);
    gdi::Surface* mask = m_masked ? gdi::BitmapSurface(m_mask.bitmap) : nullptr;
    POINT at = Cell(index);
    for (int y = at.y; y < at.y + m_cy; ++y) {
        std::uint32_t* row = image->Row(y);
        for (int x = at.x; x < at.x + m_cx; ++x) {
            if (mask != nullptr && mask->At(x, y) != 0)
                row[x] = 0;
            else if (m_fourBit)
                row[x] = NearestStandardColour(row[x]);
        }
    }
}

int ImageList::ReplaceIcon(int index, HICON icon)
{
    ICONINFO info;
    if (!GetIconInfo(icon, &info))
        return -1;
    int slot = Slot(index);
    if (slot >= 0) {
        // The icon is stretched to the cell as the platform draws icons: every destination
        // pixel takes the one source pixel it falls on.
        BITMAP size;
        GetObjectA(info.hbmColor, sizeof size, &size);
        HDC source = CreateCompatibleDC(nullptr);
        POINT at = Cell(slot);
        HGDIOBJ initial = SelectObject(source, info.hbmMask);
        if (m_masked) {
            StretchBlt(m_mask.dc, at.x, at.y, m_cx, m_cy, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
            SelectObject(source, info.hbmColor);
            StretchBlt(m_image.dc, at.x, at.y, m_cx, m_cy, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        } else {
            // Over the list's background colour (black when it has none), as DrawIcon would.
            FillCell(m_image.dc, at.x, at.y, m_bk == CLR_NONE ? RGB(0, 0, 0) : m_bk);
            StretchBlt(m_image.dc, at.x, at.y, m_cx, m_cy, source, 0, 0, size.bmWidth, size.bmHeight, SRCAND);
            SelectObject(source, info.hbmColor);
            StretchBlt(m_image.dc, at.x, at.y, m_cx, m_cy, source, 0, 0, size.bmWidth, size.bmHeight, SRCINVERT);
        }
        SelectObject(source, initial);
        DeleteDC(source);
        FinishCell(slot);
        KeepIcon(slot, gdi::ObjectFrom<gdi::IconObject>(icon));
    }
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return slot;
}

void ImageList::KeepIcon(int slot, const gdi::IconObject* icon)
{
    if (winsys::Scale() <= 1)
        return;
    if (m_icons.size() < static_cast<std::size_t>(m_count))
        m_icons.resize(static_cast<std::size_t>(m_count));
    m_icons[static_cast<std::size_t>(slot)] =
        icon != nullptr ? std::make_unique<gdi::IconObject>(icon->Image(), icon->Larger()) : nullptr;
}

gdi::IconObject* ImageList::FinerIcon(int index, HDC dc) const
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (d == nullptr || d->Target().scale <= 1 || static_cast<std::size_t>(index) >= m_icons.size())
        return nullptr;
    return m_icons[static_cast<std::size_t>(index)].get();
}

int ImageList::Add(HBITMAP image, HBITMAP mask)
{
    BITMAP size;
    if (GetObjectA(image, sizeof size, &size) == 0 || size.bmWidth < m_cx)
        return -1;
    int images = size.bmWidth / m_cx;
    int first = m_count;
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ initial = SelectObject(source, image);
    for (int i = 0; i < images; ++i) {
        int slot = Slot(-1);
        if (slot < 0)
            break;
        POINT at = Cell(slot);
        SelectObject(source, image);
        BitBlt(m_image.dc, at.x, at.y, m_cx, m_cy, source, i * m_cx, 0, SRCCOPY);
        if (m_masked) {
            if (SelectObject(source, mask) != nullptr)
                BitBlt(m_mask.dc, at.x, at.y, m_cx, m_cy, source, i * m_cx, 0, SRCCOPY);
            else
                PatBlt(m_mask.dc, at.x, at.y, m_cx, m_cy, BLACKNESS);
        }
        FinishCell(slot);
        KeepIcon(slot, nullptr);
    }
    SelectObject(source, initial);
    DeleteDC(source);
    return m_count > first ? first : -1;
}

bool ImageList::Remove(int index)
{
    if (index == -1) {
        m_count = 0;
        m_icons.clear();
        return true;
    }
    if (index < 0 || index >= m_count)
        return false;
    if (static_cast<std::size_t>(index) < m_icons.size())
        m_icons.erase(m_icons.begin() + index);
    for (int i = index; i + 1 < m_count; ++i) {
        POINT to = Cell(i), from = Cell(i + 1);
        BitBlt(m_image.dc, to.x, to.y, m_cx, m_cy, m_image.dc, from.x, from.y, SRCCOPY);
        if (m_masked)
            BitBlt(m_mask.dc, to.x, to.y, m_cx, m_cy, m_mask.dc, from.x, from.y, SRCCOPY);
    }
    --m_count;
    return true;
}

// The highlight colour laid over the image's opaque pixels, a quarter or a half of it.
void ImageList::Tint(int index, HDC dc, int x, int y, UINT style) const
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (d == nullptr)
        return;
    unsigned amount = (style & ILD_BLEND50) ? 128 : 64;
    std::uint32_t tint = gdi::PixelFromColor(GetSysColor(COLOR_HIGHLIGHT));
    const gdi::Surface* mask = m_masked ? gdi::BitmapSurface(m_mask.bitmap) : nullptr;
    POINT cell = Cell(index);
    POINT at = d->ToSurface(POINT{x, y});
    gdi::Canvas canvas(*d);
    canvas.ForEachPixel(RECT{at.x, at.y, at.x + m_cx, at.y + m_cy}, [&](int px, int py, std::uint32_t& pixel) {
        if (mask == nullptr || mask->At(cell.x + px - at.x, cell.y + py - at.y) == 0)
            pixel = gdi::BlendPixel(pixel, tint, amount);
    });
}

void ImageList::FillCell(HDC dc, int x, int y, COLORREF colour) const
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT cell{x, y, x + m_cx, y + m_cy};
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
}

bool ImageList::Draw(int index, HDC dc, int x, int y, UINT style) const
{
    if (index < 0 || index >= m_count || gdi::DCFrom(dc) == nullptr)
        return false;
    POINT at = Cell(index);
    if (style & ILD_MASK) {
        if (m_masked)
            BitBlt(dc, x, y, m_cx, m_cy, m_mask.dc, at.x, at.y, SRCCOPY);
        else
            PatBlt(dc, x, y, m_cx, m_cy, BLACKNESS);
        return true;
    }
    gdi::IconObject* finer = FinerIcon(index, dc);
    bool showBk = m_bk != CLR_NONE && !(style & ILD_TRANSPARENT);
    if (finer != nullptr) {
        // Over what the list's own image has under it: its background colour (black when it
        // has none), or for a masked list the screen unless the background is to be shown.
        if (!m_masked || showBk)
            FillCell(dc, x, y, m_bk == CLR_NONE ? RGB(0, 0, 0) : m_bk);
        gdi::DrawIconObject(dc, *finer, x, y, m_cx, m_cy, DI_NORMAL);
    } else if (!m_masked) {
        BitBlt(dc, x, y, m_cx, m_cy, m_image.dc, at.x, at.y, SRCCOPY);
    } else {
        if (showBk)
            FillCell(dc, x, y, m_bk);
        // The mask reaches the colour DC as black where the image is and white elsewhere.
        COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
        BitBlt(dc, x, y, m_cx, m_cy, m_mask.dc, at.x, at.y, SRCAND);
        BitBlt(dc, x, y, m_cx, m_cy, m_image.dc, at.x, at.y, SRCPAINT);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    if (style & (ILD_BLEND25 | ILD_BLEND50))
        Tint(index, dc, x, y, style);
    return true;
}

// The lists of the window system's present start. Their bitmaps and device contexts went with
// the start that made them, so the lists go too, and a handle kept from then is refused.
common::HandleTable<std::unique_ptr<ImageList>>& Lists()
{
    static common::HandleTable<std::unique_ptr<ImageList>> table;
    static unsigned start = 0;
    if (start != winsys::StartNumber()) {
        table.Clear();
        start = winsys::StartNumber();
    }
    return table;
}

ImageList* ListOf(HIMAGELIST handle) { return Lists().Find(reinterpret_cast<std::uintptr_t>(handle)); }

}  // namespace

}  // namespace comctl

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || cx > comctl::kMaxSide || cy > comctl::kMaxSide || initial < 0 || grow < 0)
        return nullptr;
    auto list = std::make_unique<comctl::ImageList>(cx, cy, flags, initial, grow);
    return reinterpret_cast<HIMAGELIST>(comctl::Lists().Add(std::move(list)));
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    return comctl::Lists().Remove(reinterpret_cast<std::uintptr_t>(handle)) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list ? list->Count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->Width();
    *cy = list->Height();
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list ? list->ReplaceIcon(index, icon) : -1;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list ? list->Add(image, mask) : -1;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list && list->Remove(index) ? TRUE : FALSE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list ? list->SetBk(color) : CLR_NONE;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list ? list->Bk() : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style)
{
    comctl::ImageList* list = comctl::ListOf(handle);
    return list && list->Draw(index, dc, x, y, style) ? TRUE : FALSE;
}
