// Device-context wrappers and their handle map.
#include <utility>

#include "afx/state.h"
#include "afxwin.h"

// Keeps at most one C++ wrapper in use for a device context, through the handle map in the
// framework state. Attach enters an object there as permanent and Detach takes it out, while
// FromHandle looks a handle up and makes a temporary wrapper if none is known. The selection
// methods pass m_hDC to the window system and wrap the handle that comes back. The window-bound
// classes acquire their DC in the constructor and give it back in the destructor, detaching before
// ~CDC runs.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

// The window system has no DC a program creates and deletes on its own: a DC is always some
// window's, given back by whoever asked for it.
CDC::~CDC() { Detach(); }

CDC* CDC::FromHandle(HDC dc)
{
    if (dc == nullptr)
        return nullptr;
    auto& map = afx::TheState().dcs;
    if (CDC* wrapper = map.Permanent(dc))
        return wrapper;
    if (CDC* wrapper = map.Temporary(dc))
        return wrapper;
    auto made = std::make_unique<CDC>();
    // Set directly, since Attach would enter the wrapper as permanent; this one is owned by the
    // map.
    made->m_hDC = dc;
    return map.AddTemporary(dc, std::move(made));
}

// A pointer FromHandle made for an unattached handle must not be kept past this call.
void CDC::DeleteTempMap()
{
    afx::TheState().dcs.DeleteTemporaries();
}

BOOL CDC::Attach(HDC dc)
{
    // A second Attach would overwrite the first handle and leave its map entry behind.
    ASSERT(m_hDC == nullptr);
    if (dc == nullptr)
        return FALSE;
    afx::TheState().dcs.SetPermanent(dc, this);
    m_hDC = dc;
    return TRUE;
}

// Gives up the handle without releasing the DC. A repeated call finds null and leaves the map
// alone.
HDC CDC::Detach()
{
    HDC dc = std::exchange(m_hDC, nullptr);
    if (dc != nullptr)
        afx::TheState().dcs.RemovePermanent(dc, this);
    return dc;
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// Answers the object that was selected before, so that the caller can select it back when done.
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin;
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old;
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}

// Opaque text output with no characters paints just the background, so no brush is needed. The DC
// keeps color as its background color afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Position and size become edges: 10, 20, 30, 5 gives left 10, top 20, right 40, bottom 25.
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    SIZE size;
    ::GetTextExtentPoint32A(m_hDC, text, count, &size);
    return size;
}

// The window handle is copied, so the destructor can release the DC without touching the CWnd.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the DC back, so the returned handle is dropped.
    Detach();
}
