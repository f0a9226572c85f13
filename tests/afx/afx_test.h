// What the framework's tests share: a fresh window system per test, the test program's
// resources (its main module), input for modal loops, and a top-level framework window.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "afxpriv.h"
#include "afxwin.h"
#include "testing/harness.h"

inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << static_cast<LPCSTR>(text) << '"'; }

namespace afxtest {

// Resource numbers of the test program.
inline constexpr UINT kAppTitle = 57344;
inline constexpr char kAppName[] = "AfxTests";
inline constexpr UINT kGreeting = 1000;     // "Hello, %1 and %2!"
inline constexpr UINT kCountFormat = 1001;  // "%d items of %s"
inline constexpr UINT kNameDialog = 100;    // a name field, OK and Cancel
inline constexpr int kNameEdit = 1000;
inline constexpr UINT kMainMenu = 128;

class AfxTest : public ::testing::Test {
protected:
    ~AfxTest() override { AfxDeleteTempMaps(); }

    // Input for the loop that waits: pushed, not pumped, so a dialog's own loop sees it.
    void PushKey(int vk, unsigned mods = 0) { h.PushKey(vk, mods); }
    void PushText(const std::string& text) { h.PushText(text); }
    static std::string TextOf(HWND hwnd);

    wintest::Harness h;
};

// A shown top-level window of the framework's own class.
class TopWindow : public CWnd {
public:
    BOOL CreateTop(int width = 320, int height = 240, LPCSTR title = "Top");
};

}  // namespace afxtest
