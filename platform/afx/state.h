// What the framework holds: the maps from handles to their wrappers, what it keeps while it
// delivers messages, and the module handles and options the program chose.
#pragma once

#include <string>
#include <utility>

#include "afx/handle_map.h"
#include "afxwin.h"

namespace afx {

// Every handle the state keeps names something of one start of the window system, and the next
// start hands the same handles out again; so the state belongs to a start, as the image lists
// do: the first call in another start finds it made afresh, and the temporary wrappers of the
// last one freed. A program's settings of its run (the instance, the resources, the control
// container) are made within the start that AfxWinMain runs in, so they go with it. The
// application object is not of it: a program makes it before the window system starts, and it
// names itself as the application for as long as it lives.
struct State {
    // A handle may have a temporary wrapper of each kind asked for: a CWnd, and a CScrollBar for
    // the scroll notifications that name it; a CPen and a plain CGdiObject.
    using WindowKey = std::pair<HWND, const CRuntimeClass*>;
    using ObjectKey = std::pair<HGDIOBJ, const CRuntimeClass*>;
    HandleMap<HWND, CWnd, &CWnd::m_hWnd, WindowKey> windows;
    HandleMap<HMENU, CMenu, &CMenu::m_hMenu> menus;
    HandleMap<HDC, CDC, &CDC::m_hDC> dcs;
    HandleMap<HGDIOBJ, CGdiObject, &CGdiObject::m_hObject, ObjectKey> objects;

    // The message AfxCallWndProc is delivering; Default() passes it on.
    MSG currentMessage{};
    // The wrapper whose window CreateEx is creating with the framework's procedure: AfxWndProc
    // binds it to the window at the window's first message, so that its map sees WM_NCCREATE and
    // WM_CREATE.
    CWnd* windowBeingCreated = nullptr;
    // The dialog whose window the dialog manager is building for DoModal or Create.
    CDialog* dialogBeingCreated = nullptr;
    // While UpdateData moves values into a window's controls, their notifications to it are
    // ignored.
    HWND lockoutNotifyWindow = nullptr;

    HINSTANCE instance = nullptr;   // AfxWinInit's, else the main module
    HINSTANCE resources = nullptr;  // AfxSetResourceHandle's, else the instance
    bool controlContainer = false;
};

State& TheState();

// The window a box or dialog should be owned by: `preferred` (or else the main window) at its
// top level, or the dialog or box the user is answering over it now.
HWND SafeOwner(HWND preferred);

// What CDataExchange::Fail throws for UpdateData to catch.
struct DataExchangeFailed {};

// The wrapper a scroll notification names as its sender: the control's permanent wrapper as it
// is, whatever control class it wraps (as the platform's framework hands it over; the wrappers
// add nothing to CWnd's layout), else a temporary CScrollBar.
CScrollBar* ScrollBarFromHandle(HWND hwnd);

// String `id` of the application's resources, else the framework's own text of that number.
bool LoadResourceString(UINT id, std::string& text);
// The framework's own text of `id`, or null.
const char* FrameworkString(UINT id);

}  // namespace afx
