// What the graphics layer holds: every object behind a handle, and the shared objects it hands
// out again and again. The layer works without the window system (its own tests, the icon
// maker), so the state is its own; with the window system it belongs to one start, as the
// window manager's state, the framework's and the image lists do: winsys::Startup and
// winsys::Shutdown reset it, so a start begins with no object and leaves none to the next.
// Shared objects cannot be deleted, so a cached handle stays good until the next reset.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "common/handle_table.h"
#include "gdi/objects.h"
#include "winuser.h"

namespace gdi {

inline constexpr int kColorCount = 31;          // COLOR_SCROLLBAR .. COLOR_MENUBAR
inline constexpr int kFirstSystemIcon = 32512;  // IDI_APPLICATION
inline constexpr int kLastSystemIcon = 32516;   // IDI_ASTERISK

struct State {
    common::HandleTable<std::unique_ptr<GdiObject>> objects;
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> stock{};
    std::array<HBRUSH, kColorCount> colorBrushes{};
    std::array<HICON, kLastSystemIcon - kFirstSystemIcon + 1> systemIcons{};
    std::map<const void*, HICON> resourceIcons;
    HGDIOBJ defaultBitmap = nullptr;  // the 1 by 1 monochrome bitmap every memory DC starts with

    // Every handle goes stale before any object is destroyed, so destructors that release
    // their selections find nothing left to touch.
    void Reset();
};

State& TheState();

}  // namespace gdi
