// Wrappers of the graphics objects and device contexts. A wrapper that creates or attaches an
// object owns it and deletes it in its destructor; FromHandle gives a temporary wrapper for a
// handle that has none, freed when the application next goes idle.
#pragma once

#include "afx.h"
#include "afxtypes.h"

// Wraps GDI handles in thin inline calls. Pens, brushes and fonts keep their handle in the one
// field of CGdiObject, and their inline creators pass the new handle to Attach, so ownership and
// deletion stay in the base class. Drawing goes through CDC, whose m_hDC is also the DC of the
// client, window and paint variants; those differ in how the DC is obtained and given back. The
// usual order is to create an object, select it, draw, select the replaced object back, and only
// then let the new one go.
class CDC;
class CWnd;

using LPTEXTMETRIC = TEXTMETRICA*;

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    // The typed classes add no handle of their own; their conversion operators cast this one back
    // to HPEN, HBRUSH or HFONT.
    HGDIOBJ m_hObject{nullptr};
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ object);
    static void DeleteTempMap();
    // The inline Create functions pass the API's result straight in, so a failed creation arrives
    // here as a null handle.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // Wraps one of the stock objects; deleting it does nothing.
    BOOL CreateStockObject(int index);

    int GetObject(int size, LPVOID buffer) const { return ::GetObjectA(m_hObject, size, buffer); }
    // The leading :: is needed: without it the name would find this member instead of the API
    // function.
    UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
    // Compares handles, not contents. Two wrappers of one handle are equal, and so are two empty
    // ones, while two pens created alike are equal only if GDI gave them the same handle.
    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }

protected:
    // The permanent wrapper of `object` when it is of `runtimeClass`, else a temporary one of it.
    static CGdiObject* FromHandleOfClass(HGDIOBJ object, CRuntimeClass* runtimeClass);
};

class CPen : public CGdiObject {
    DECLARE_DYNCREATE(CPen)
public:
    CPen() = default;
    // A constructor has no result, so the BOOL of CreatePen is lost here; where failure matters,
    // construct empty and call CreatePen.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    // The downcast relies on FromHandleOfClass answering a wrapper of the class it is asked for,
    // even when the handle's permanent wrapper is of another class.
    static CPen* FromHandle(HPEN pen) { return static_cast<CPen*>(FromHandleOfClass(pen, RUNTIME_CLASS(CPen))); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNCREATE(CBrush)
public:
    CBrush() = default;
    // Explicit because COLORREF is a plain integer, which could otherwise turn into a brush
    // unnoticed.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    static CBrush* FromHandle(HBRUSH brush)
    {
        return static_cast<CBrush*>(FromHandleOfClass(brush, RUNTIME_CLASS(CBrush)));
    }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
    DECLARE_DYNCREATE(CFont)
public:
    CFont() = default;
    static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(FromHandleOfClass(font, RUNTIME_CLASS(CFont))); }
    BOOL CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName)
    {
        return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // A font of `pointSize` tenths of a point on the screen.
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTA* font, CDC* dc = nullptr);
    // The buffer must hold a whole LOGFONTA; the answer is the number of bytes stored, 0 on
    // failure.
    int GetLogFont(LOGFONTA* font) const { return GetObject(sizeof(LOGFONTA), font); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC{nullptr};
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    static void DeleteTempMap();
    BOOL Attach(HDC dc);
    HDC Detach();
    CWnd* GetWindow() const;

    // Each answers the wrapper of the object it replaced.
    CGdiObject* SelectObject(CGdiObject* object);
    // The typed overloads give back the same kind of object, so it can be selected again without a
    // cast. Do that before the new object is deleted, since GDI objects must not be deleted while
    // selected. The answer may be a temporary wrapper, so don't keep it past the current message.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // The index decides which kind of object is replaced, so the answer has the general type.
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;

    // Answers the saved level, 0 on failure. After two saves that gave 1 and 2, RestoreDC(1)
    // undoes both, whereas RestoreDC(-1) undoes just the latest.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int savedDC) { return ::RestoreDC(m_hDC, savedDC); }
    // Like the other attribute setters here, it answers the former value, which is what a caller
    // needs to put the DC back.
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    // Clipping calls can only narrow the region. To widen it again, bracket them with SaveDC and
    // RestoreDC.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }

    // The null test comes first because the conversion to HBRUSH reads the wrapper. Right and
    // bottom edges are left out: with default mapping, a rectangle 0,0,10,10 fills 100 pixels.
    void FillRect(LPCRECT rect, CBrush* brush)
    {
        ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
    }
    // As the platform's framework does it: the background colour stays set to `color`.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush)
    {
        ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
    }
    // Inverting the same rectangle twice restores the pixels.
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // Outlined with the selected pen and filled with the selected brush, so both must be selected
    // beforehand.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    // Closes the figure and fills it; Polyline does neither.
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // The end point itself is not drawn, but becomes the current position: from 0,0 to 10,0 a thin
    // pen covers x 0 to 9, and the next line starts at 10.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    // Drawn by XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }

    BOOL TextOut(int x, int y, LPCSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
    // Passes the stored length, so the text need not be measured by its terminator.
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const INT* dx)
    {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const INT* dx)
    {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    // A count of -1 means null-terminated text. With DT_CALCRECT nothing is drawn and the
    // rectangle is changed to fit the text.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }
    int GetTextFace(int count, LPSTR faceName) const { return ::GetTextFaceA(m_hDC, count, faceName); }
};

// The client area's DC of a window, released when the wrapper goes.
class CClientDC : public CDC {
    // Dynamic but not creatable from its runtime class, since the constructor needs a window.
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    // Kept beside m_hDC because ReleaseDC takes the window as well as the DC.
    HWND m_hWnd{nullptr};
};

// The DC of a whole window, frame included, released when the wrapper goes.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd{nullptr};
};

// BeginPaint in the constructor, EndPaint in the destructor: the DC of one WM_PAINT.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Make one per WM_PAINT: BeginPaint validates the update region, so a second would find
    // nothing left to paint.
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    // Must live until EndPaint, which takes the same structure. A handler can read rcPaint from it
    // to limit its drawing.
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd{nullptr};
};
