// Common controls for tests: a fresh window system with the controls registered, a parent
// window that records the scroll notifications its controls send, and helpers to reach a
// trackbar's parts by position.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commctrl.h"
#include "testing/harness.h"
#include "windows.h"

namespace comctltest {

// A WM_HSCROLL or WM_VSCROLL as the parent received it.
struct Scroll {
    UINT msg{0};
    int code{0};
    int pos{0};     // the signed high word
    int posNow{0};  // the control's TBM_GETPOS when the parent heard of it
    HWND from{nullptr};
};

inline LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageA(hwnd, msg, wParam, lParam);
}

// The text of a list view's cell, and of a tree view's item ("<refused>" for a handle the tree
// does not know).
std::string ListCellText(HWND list, int row, int subItem);
std::string TreeItemText(HWND tree, HTREEITEM item);

using Codes = std::vector<std::pair<int, int>>;  // (code, position) of each notification

class CommonControlTest : public ::testing::Test {
protected:
    CommonControlTest();
    ~CommonControlTest() override;

    // A shown top-level window with a client area of w by h.
    HWND CreateParent(int w = 400, int h = 200);
    HWND CreateTrackbar(HWND parent, DWORD style, int x, int y, int w, int h);

    // The (code, position) of each notification so far, and all that they carried.
    Codes Notified() const;
    const std::vector<Scroll>& Scrolls() const { return s_scrolls; }
    void ClearScrolls() { s_scrolls.clear(); }
    // Called with each notification as the parent receives it.
    void OnScroll(std::function<void(const Scroll&)> handler) { s_onScroll = std::move(handler); }

    // Where along the channel the thumb's middle stands at `pos`.
    static int PixelOf(HWND trackbar, int pos);
    static RECT ThumbRect(HWND trackbar);
    static RECT ChannelRect(HWND trackbar);
    // A system colour as the harness reads pixels (0x00RRGGBB).
    static std::uint32_t Role(int index);

    wintest::Harness h;

private:
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM);
    static std::vector<Scroll> s_scrolls;
    static std::function<void(const Scroll&)> s_onScroll;
};

}  // namespace comctltest
