// Graphics-object wrappers and their handle map.
#include <cmath>
#include <cstring>
#include <utility>

#include "afx/state.h"
#include "afxwin.h"

// Ties wrapper objects to graphics handles through the map in the framework state. Attach and
// Detach keep the wrapper's handle and its permanent map entry in step, and deletion goes through
// Detach. Looking up a handle without a suitable permanent wrapper makes a temporary one, which
// lasts until the temporaries are cleared.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kScreenPixelsPerInch = 96;

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return FromHandleOfClass(object, RUNTIME_CLASS(CGdiObject)); }

CGdiObject* CGdiObject::FromHandleOfClass(HGDIOBJ object, CRuntimeClass* runtimeClass)
{
    if (object == nullptr)
        return nullptr;
    auto& map = afx::TheState().objects;
    // A permanent wrapper of another class is passed over, as callers cast the result to the class
    // they asked for.
    if (CGdiObject* permanent = map.Permanent(object); permanent != nullptr && permanent->IsKindOf(runtimeClass))
        return permanent;
    // The class is part of the key, so one handle can have a temporary wrapper for each class
    // requested.
    afx::State::ObjectKey key{object, runtimeClass};
    if (CGdiObject* temporary = map.Temporary(key))
        return temporary;
    std::unique_ptr<CGdiObject> made(static_cast<CGdiObject*>(runtimeClass->CreateObject()));
    // Set directly, not with Attach, which would enter the wrapper as permanent.
    made->m_hObject = object;
    return map.AddTemporary(key, std::move(made));
}

void CGdiObject::DeleteTempMap()
{
    afx::TheState().objects.DeleteTemporaries();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    ASSERT(m_hObject == nullptr);
    if (object == nullptr)
        return FALSE;
    afx::TheState().objects.SetPermanent(object, this);
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = std::exchange(m_hObject, nullptr);
    if (object != nullptr)
        afx::TheState().objects.RemovePermanent(object, this);
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, so no map entry outlives the handle, whose value the system may reuse.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONTA font;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfHeight = pointSize;
    std::strncpy(font.lfFaceName, faceName != nullptr ? faceName : "", LF_FACESIZE - 1);
    return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* font, CDC*)
{
    // The height is in tenths of a point; the screen's is the only resolution there is.
    LOGFONTA scaled = *font;
    double pixels = static_cast<double>(font->lfHeight) * kScreenPixelsPerInch / (10.0 * kPointsPerInch);
    // A negative height asks for character height, not cell height. For 12 points, 120 * 96 / 720
    // gives 16, stored as -16.
    scaled.lfHeight = -std::abs(static_cast<LONG>(std::lround(pixels)));
    return CreateFontIndirect(&scaled);
}
