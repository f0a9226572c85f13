// The clipboard calls and global memory: opening and closing in pairs, the owner and what it
// hears when another window empties the clipboard, the two text formats over the desktop's
// clipboard text, and handles that are refused once freed.
#include <algorithm>
#include <cstring>
#include <string>

#include "test_windows.h"
#include "winsys.h"

using namespace wintest;

namespace {

const char* const kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
const WCHAR kMixedWide[] = U"a\u00E9\u20AC\U0001F600";

HGLOBAL Block(const void* bytes, std::size_t size)
{
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(data), bytes, size);
    GlobalUnlock(data);
    return data;
}

HGLOBAL TextBlock(const char* text) { return Block(text, std::strlen(text) + 1); }

// Puts `data` on the clipboard as `owner` would: open, empty, set, close.
HANDLE Put(HWND owner, UINT format, HGLOBAL data)
{
    EXPECT_TRUE(OpenClipboard(owner));
    EXPECT_TRUE(EmptyClipboard());
    HANDLE kept = SetClipboardData(format, data);
    EXPECT_TRUE(CloseClipboard());
    return kept;
}

std::string ReadText(HWND reader)
{
    EXPECT_TRUE(OpenClipboard(reader));
    HANDLE data = GetClipboardData(CF_TEXT);
    std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "";
    GlobalUnlock(data);
    EXPECT_TRUE(CloseClipboard());
    return text;
}

class Clipboard : public WindowTest {};

TEST_F(Clipboard, OneWindowAtATimeHasItOpenAndEveryOpenIsClosedOnce)
{
    HWND a = CreateTop(), b = CreateTop();
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());  // only while open
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(OpenClipboard(a));  // again by the same window
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());

    // A window destroyed with the clipboard open does not keep it from the others.
    ASSERT_TRUE(OpenClipboard(a));
    DestroyWindow(a);
    EXPECT_FALSE(OpenClipboard(a));
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, TextGoesToTheDesktopAndComesBackInEitherFormat)
{
    HWND a = CreateTop();
    HGLOBAL data = TextBlock(kMixed);
    EXPECT_EQ(Put(a, CF_TEXT, data), data);
    EXPECT_EQ(winsys::Backend().GetClipboardText(), kMixed);
    EXPECT_EQ(GetClipboardOwner(), a);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(2));

    // What another program put on the desktop's clipboard is what a reader gets.
    winsys::Backend().SetClipboardText("from elsewhere");
    EXPECT_EQ(ReadText(nullptr), "from elsewhere");

    HGLOBAL wide = Block(kMixedWide, sizeof kMixedWide);
    EXPECT_EQ(Put(a, CF_UNICODETEXT, wide), wide);
    EXPECT_EQ(winsys::Backend().GetClipboardText(), kMixed);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE asWide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(asWide, nullptr);
    EXPECT_EQ(GlobalSize(asWide), sizeof kMixedWide);
    EXPECT_EQ(std::memcmp(GlobalLock(asWide), kMixedWide, sizeof kMixedWide), 0);
    GlobalUnlock(asWide);
    EXPECT_EQ(ReadText(nullptr), kMixed);  // the same window may open it again
    EXPECT_EQ(GlobalSize(asWide), 0u);     // what the reader got is gone once it is closed
    EXPECT_FALSE(CloseClipboard());

    // What the owner gives is what it reads back while it has the clipboard open; the desktop
    // gets it as one change, once it is closed.
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(CF_TEXT, TextBlock("given")), nullptr);
    HANDLE given = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(std::u32string(static_cast<const WCHAR*>(GlobalLock(given))), U"given");
    GlobalUnlock(given);
    EXPECT_EQ(winsys::Backend().GetClipboardText(), kMixed);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(winsys::Backend().GetClipboardText(), "given");

    // Emptied, it has no text; closed, nothing can be read.
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(winsys::Backend().GetClipboardText(), "");
    winsys::Backend().SetClipboardText("x");
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
}

TEST_F(Clipboard, OnlyTheOwnerPutsDataAndThePreviousOwnerHearsItGo)
{
    HWND a = CreateTop(), b = CreateTop();
    HGLOBAL kept = TextBlock("first");
    ASSERT_EQ(Put(a, CF_TEXT, kept), kept);
    ClearLog();

    struct Refused {
        const char* name;
        HWND opener;
        bool empty;
        UINT format;
        bool withData;
    };
    const Refused refused[] = {
        {"not emptied by the opener", b, false, CF_TEXT, true},
        {"opened by no window", nullptr, true, CF_TEXT, true},
        {"a format it does not keep", b, true, 2, true},
        {"no data", b, true, CF_TEXT, false},
    };
    for (const Refused& r : refused) {
        ASSERT_TRUE(OpenClipboard(r.opener)) << r.name;
        if (r.empty) {
            EXPECT_TRUE(EmptyClipboard()) << r.name;
        }
        HGLOBAL data = r.withData ? TextBlock("second") : nullptr;
        EXPECT_EQ(SetClipboardData(r.format, data), nullptr) << r.name;
        EXPECT_TRUE(CloseClipboard()) << r.name;
        EXPECT_EQ(GlobalFree(data), nullptr) << r.name;  // still the caller's to free
    }
    // Emptying tells the owner it had the clipboard: a when it went to no window, b when b
    // emptied what it owned itself. What a had given went with it.
    EXPECT_EQ(Receivers(WM_DESTROYCLIPBOARD), (std::vector<HWND>{a, b}));
    EXPECT_EQ(GlobalSize(kept), 0u);

    ClearLog();
    EXPECT_NE(Put(a, CF_TEXT, TextBlock("third")), nullptr);
    EXPECT_EQ(GetClipboardOwner(), a);
    EXPECT_EQ(Receivers(WM_DESTROYCLIPBOARD), std::vector<HWND>{b});
    EXPECT_EQ(ReadText(b), "third");
}

TEST_F(Clipboard, GlobalMemoryIsLockedInPairsAndRefusedOnceFreed)
{
    HGLOBAL data = GlobalAlloc(GHND, 8);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GlobalSize(data), 8u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(data));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 8, 0), 8);
    EXPECT_EQ(GlobalLock(data), bytes);
    EXPECT_TRUE(GlobalUnlock(data));   // still locked once
    EXPECT_FALSE(GlobalUnlock(data));  // now unlocked
    EXPECT_FALSE(GlobalUnlock(data));
    EXPECT_EQ(GlobalFree(data), nullptr);
    EXPECT_EQ(GlobalLock(data), nullptr);
    EXPECT_EQ(GlobalSize(data), 0u);
    EXPECT_EQ(GlobalFree(data), data);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

TEST_F(Clipboard, AnEditLeavesItAloneWhileAnotherWindowHasItOpen)
{
    HWND top = CreateTop(300, 100);
    HWND edit = CreateWindowExA(0, "Edit", "text", WS_CHILD | WS_VISIBLE, 5, 5, 200, 24, top, nullptr, nullptr,
                                nullptr);
    winsys::Backend().SetClipboardText("kept");
    ASSERT_TRUE(OpenClipboard(top));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_COPY, 0, 0);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(winsys::Backend().GetClipboardText(), "kept");
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "text");

    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardOwner(), edit);
    EXPECT_EQ(ReadText(nullptr), "text");
}

}  // namespace
