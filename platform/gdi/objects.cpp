/*
 * Keeps the single table of graphics objects and implements the calls that create, look up,
 * describe and delete them. Objects enter through AddObject, which takes ownership, and every
 * later use goes from handle to object through FindObject, so a stale handle or one of the wrong
 * type comes back as null. Stock objects are made on first request, cached in the state and marked
 * shared. SelectedObject counts the device-context states using an object, and DeleteObject
 * refuses while that count is above zero.
 */
#include "gdi/objects.h"

#include <cstring>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/gdi_internal.h"
#include "gdi/state.h"
#include "winuser.h"

namespace gdi {

// The cached handles must be forgotten together with the table. Otherwise GetStockObject and
// LoadIconA would go on returning handles whose objects are gone, since they test the cached value
// only for null.
void State::Reset()
{
    objects.Clear();
    stock.fill(nullptr);
    colorBrushes.fill(nullptr);
    systemIcons.fill(nullptr);
    resourceIcons.clear();
    defaultBitmap = nullptr;
}

State& TheState()
{
    static State state;
    return state;
}

namespace {

std::unique_ptr<GdiObject> MakeStockObject(int index)
{
    switch (index) {
    case WHITE_BRUSH: return std::make_unique<Brush>(RGB(255, 255, 255), false);
    case LTGRAY_BRUSH: return std::make_unique<Brush>(RGB(192, 192, 192), false);
    case GRAY_BRUSH: return std::make_unique<Brush>(RGB(128, 128, 128), false);
    case DKGRAY_BRUSH: return std::make_unique<Brush>(RGB(64, 64, 64), false);
    case BLACK_BRUSH: return std::make_unique<Brush>(RGB(0, 0, 0), false);
    case NULL_BRUSH: return std::make_unique<Brush>(RGB(0, 0, 0), true);
    case WHITE_PEN: return std::make_unique<Pen>(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return std::make_unique<Pen>(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return std::make_unique<Pen>(PS_NULL, 1, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: return std::make_unique<FontObject>(StockLogFont(index));
    // Indices without a stock object give null, which GetStockObject passes on without caching.
    default: return nullptr;
    }
}

// A null buffer asks for the size needed, whatever `size` says. A buffer even one byte short gets
// 0 and is left untouched, as there is no partial copy.
template <typename T> int CopyOut(const T& value, int size, LPVOID buffer)
{
    if (buffer == nullptr)
        return static_cast<int>(sizeof(T));
    if (size < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

}  // namespace

std::uintptr_t AddObject(std::unique_ptr<GdiObject> object)
{
    return TheState().objects.Add(std::move(object));
}

GdiObject* FindObject(const void* handle, ObjectType type)
{
    GdiObject* object = TheState().objects.Find(reinterpret_cast<std::uintptr_t>(handle));
    // ObjectFrom casts the result to the requested class without a further check, so this type
    // comparison is what makes its cast valid.
    if (object == nullptr || (type != ObjectType::Any && object->Type() != type))
        return nullptr;
    return object;
}

void RemoveObject(const void* handle)
{
    TheState().objects.Remove(reinterpret_cast<std::uintptr_t>(handle));
}

std::size_t ObjectCount() { return TheState().objects.Size(); }

void ForEachObject(const std::function<void(std::uintptr_t, const GdiObject&)>& visit)
{
    TheState().objects.ForEach(visit);
}

// The handle is stored even when no object is found, so Get answers what was selected; only the
// counting is skipped.
void SelectedObject::Acquire(HGDIOBJ handle)
{
    m_handle = handle;
    if (GdiObject* object = FindObject(handle, ObjectType::Any))
        object->AddSelection();
}

void SelectedObject::Release()
{
    // The object is looked up again by handle and not kept as a pointer, so releasing after it has
    // been destroyed does nothing. This matters when the whole table is cleared.
    if (GdiObject* object = FindObject(m_handle, ObjectType::Any))
        object->RemoveSelection();
    m_handle = nullptr;
}

const Brush* ResolveBrush(HBRUSH brush)
{
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Colour indices run 0 .. 30, so values 1 .. 31 are an index + 1, never a handle.
    if (value >= 1 && value <= 31)
        return ObjectFrom<Brush>(GetSysColorBrush(static_cast<int>(value) - 1));
    // The value 6 is handled above as system colour 5. Null also ends here and gives null, because
    // no handle is 0.
    return ObjectFrom<Brush>(brush);
}

void ResetObjects() { TheState().Reset(); }

}  // namespace gdi

using gdi::FindObject;
using gdi::ObjectFrom;
using gdi::ObjectType;

HGDIOBJ GetStockObject(int object)
{
    auto& stock = gdi::TheState().stock;
    // The range check comes first because the index goes straight into the array.
    if (object < 0 || object >= static_cast<int>(stock.size()))
        return nullptr;
    HGDIOBJ& cached = stock[static_cast<std::size_t>(object)];
    if (cached != nullptr)
        return cached;
    std::unique_ptr<gdi::GdiObject> made = gdi::MakeStockObject(object);
    if (!made)
        return nullptr;
    // Marking comes before AddObject, which takes the object away. An unmarked stock object could
    // be deleted by any caller, leaving the cached handle stale.
    made->MarkShared();
    cached = reinterpret_cast<HGDIOBJ>(gdi::AddObject(std::move(made)));
    return cached;
}

BOOL DeleteObject(HGDIOBJ object)
{
    gdi::GdiObject* found = FindObject(object, ObjectType::Any);
    if (found == nullptr)
        return FALSE;
    // Shared objects are answered before the checks below, so deleting one succeeds without effect
    // even while it is selected or when it is a system icon.
    if (found->IsShared())
        return TRUE;
    // Device contexts and icons have their own destroy calls. An object still selected into
    // a DC state is refused, as on the platform, so no state is left holding nothing.
    if (found->Type() == ObjectType::DC || found->Type() == ObjectType::Icon || found->Selections() > 0)
        return FALSE;
    gdi::RemoveObject(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    gdi::GdiObject* found = FindObject(object, ObjectType::Any);
    if (found == nullptr)
        return 0;
    switch (found->Type()) {
    case ObjectType::Pen: return OBJ_PEN;
    case ObjectType::Brush: return OBJ_BRUSH;
    case ObjectType::Font: return OBJ_FONT;
    case ObjectType::Region: return OBJ_REGION;
    // The cast relies on the type tag just tested. Memory contexts are reported apart from the
    // others.
    case ObjectType::DC: return static_cast<gdi::DeviceContext*>(found)->IsMemory() ? OBJ_MEMDC : OBJ_DC;
    case ObjectType::Bitmap: return OBJ_BITMAP;
    // Icons end here and give 0, the same answer as a dead handle.
    default: return 0;
    }
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    gdi::GdiObject* found = FindObject(object, ObjectType::Any);
    // A negative size is refused even with a null buffer, before CopyOut could answer the size
    // needed.
    if (found == nullptr || size < 0)
        return 0;
    switch (found->Type()) {
    case ObjectType::Brush: {
        auto* brush = static_cast<gdi::Brush*>(found);
        LOGBRUSH lb;
        lb.lbStyle = brush->hollow ? BS_NULL : BS_SOLID;
        lb.lbColor = brush->color;
        return gdi::CopyOut(lb, size, buffer);
    }
    case ObjectType::Pen: {
        auto* pen = static_cast<gdi::Pen*>(found);
        LOGPEN lp;
        lp.lopnStyle = static_cast<UINT>(pen->style);
        lp.lopnWidth.x = pen->width;
        lp.lopnColor = pen->color;
        return gdi::CopyOut(lp, size, buffer);
    }
    case ObjectType::Font: return gdi::CopyOut(static_cast<gdi::FontObject*>(found)->LogFont(), size, buffer);
    case ObjectType::Bitmap: return gdi::CopyOut(gdi::BitmapInfo(*static_cast<gdi::BitmapObject*>(found)), size, buffer);
    // Regions, device contexts and icons have no structure to copy out.
    default: return 0;
    }
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // Only the low 24 bits are colour, so 0x02ff0000 is stored as 0x00ff0000.
    return gdi::AddTyped<HBRUSH>(std::make_unique<gdi::Brush>(color & 0xffffff, false));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (brush == nullptr)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    // A hollow brush ignores the colour passed in and stores 0.
    case BS_NULL: return gdi::AddTyped<HBRUSH>(std::make_unique<gdi::Brush>(0, true));
    default: return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    // Width 0 is the one-pixel pen; huge widths are capped so a stroke stays cheap.
    int clamped = width < 1 ? 1 : (width > 256 ? 256 : width);
    // A width of 0 or -3 is stored as 1 and 1000 as 256, which keeps Pen's rule of being at least
    // 1 wide.
    return gdi::AddTyped<HPEN>(std::make_unique<gdi::Pen>(style, clamped, color & 0xffffff));
}
