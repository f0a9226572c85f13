// Message boxes, answered from the idle steps of their modal loop as a user would answer them.
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "test_windows.h"
#include "user/dialog.h"
#include "user/msgbox.h"

using namespace wintest;

namespace {

// Drives real message boxes through to their answers and checks what they show and return.
// MessageBoxA blocks in its modal loop, so a test first queues a callback with WhenIdle and only
// then makes the call; the callback runs inside that loop, inspects the active box and pushes the
// input that ends it. What a callback learns goes back through captured locals, which stay alive
// because the call is still on the stack. A callback, or the last of a queued series, has to give
// an answer the box accepts, or the call would not return.
class MessageBoxes : public WindowTest {
protected:
    // A key for the message box's own loop to take: no nested pumping, so that the dialog
    // manager sees it.
    void PushKey(int vk, unsigned mods = 0)
    {
        backend::Event e;
        e.virtualKey = vk;
        e.mods = mods;
        // The backend's modifier state is set along with the event's own field. It outlasts this
        // call, so a later PushKey with the default mods resets it to none.
        h.Backend().SetModifierState(mods);
        e.type = backend::EventType::KeyDown;
        h.Backend().Push(e);
        e.type = backend::EventType::KeyUp;
        h.Backend().Push(e);
    }
    void PushText(const std::string& text)
    {
        backend::Event e;
        e.type = backend::EventType::Text;
        e.text = text;
        h.Backend().Push(e);
    }

    static std::string TextOf(HWND hwnd)
    {
        // Text is cut at 511 characters plus the terminator: enough for labels and captions, while
        // the test with very long texts sizes its own buffer.
        char text[512];
        GetWindowTextA(hwnd, text, sizeof text);
        return text;
    }
    // The message box being answered.
    static HWND Box() { return GetActiveWindow(); }
    // A control's rectangle in the box's client coordinates.
    static RECT ChildRect(HWND box, int id)
    {
        RECT r;
        GetWindowRect(GetDlgItem(box, id), &r);
        // A null source window means screen coordinates. The RECT is passed as two points, its top
        // left and bottom right corners, hence the count of 2.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static bool Holds(const RECT& outer, const RECT& inner)
    {
        // Shared edges count as inside: right and bottom are exclusive in a RECT, so an inner
        // rectangle that ends exactly where the outer one does still fits.
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }

    // The client size of the box that shows `text`, answered with Enter.
    SIZE SizeFor(const char* text, UINT type = MB_OK)
    {
        SIZE size{};
        h.WhenIdle([&] {
            RECT client;
            GetClientRect(Box(), &client);
            // A client rectangle starts at 0,0, so right and bottom are already the width and
            // height.
            size = SIZE{client.right, client.bottom};
            PushKey(VK_RETURN);
        });
        // Enter has to yield IDOK, so this helper suits only types whose default button is OK;
        // MB_YESNO would fail here.
        EXPECT_EQ(MessageBoxA(nullptr, text, "Size", type), IDOK);
        return size;
    }
};

TEST_F(MessageBoxes, EachButtonSetAnswersWithTheButtonPressed)
{
    struct Case {
        UINT type;
        std::vector<std::pair<int, std::string>> buttons;  // left to right
    };
    const Case cases[] = {
        {MB_OK, {{IDOK, "OK"}}},
        {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}},
        {MB_ABORTRETRYIGNORE, {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}},
        {MB_YESNOCANCEL, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}},
        {MB_YESNO, {{IDYES, "&Yes"}, {IDNO, "&No"}}},
        {MB_RETRYCANCEL, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}},
    };
    HWND owner = CreateTop(400, 300);
    for (const Case& c : cases) {
        // Each button of each set gets a box of its own, since a press ends the box: MB_YESNO, for
        // example, is shown twice, once for Yes and once for No.
        for (const auto& [pressed, label] : c.buttons) {
            // The init-capture makes a plain copy of the structured binding, which a lambda cannot
            // capture directly before C++20.
            h.WhenIdle([&, pressed = pressed] {
                HWND box = Box();
                // Starting at -1 lets the first button stand at screen x 0; after that, each left
                // edge must be strictly greater than the one before.
                LONG lastX = -1;
                for (const auto& [id, text] : c.buttons) {
                    HWND button = GetDlgItem(box, id);
                    ASSERT_NE(button, nullptr) << "type " << c.type << " button " << id;
                    EXPECT_EQ(TextOf(button), text);
                    RECT r;
                    GetWindowRect(button, &r);
                    EXPECT_GT(r.left, lastX) << "buttons go left to right";
                    lastX = r.left;
                }
                h.Click(GetDlgItem(box, pressed), 5, 5);
            });
            EXPECT_EQ(MessageBoxA(owner, "Question?", "Test", c.type), pressed) << "type " << c.type;
        }
    }
    EXPECT_FALSE(h.Hung());
}

TEST_F(MessageBoxes, ShowsItsTextAndCaption)
{
    HWND owner = CreateTop();
    std::string text, caption;
    // The same reader serves both boxes and overwrites both strings, so it is queued again before
    // the second call.
    auto read = [&] {
        text = TextOf(GetDlgItem(Box(), user::kMessageBoxTextId));
        caption = TextOf(Box());
        PushKey(VK_RETURN);
    };
    h.WhenIdle(read);
    EXPECT_EQ(MessageBoxA(owner, "The disk is full & cannot be written.", "Saving", MB_OK), IDOK);
    EXPECT_EQ(text, "The disk is full & cannot be written.");
    EXPECT_EQ(caption, "Saving");
    h.WhenIdle(read);
    // With a null caption the box must title itself "Error". The variable still holds "Saving"
    // from the first box, so the check below passes only if the reader ran again.
    EXPECT_EQ(MessageBoxA(owner, "Something failed.", nullptr, MB_OK | MB_ICONHAND), IDOK);
    EXPECT_EQ(caption, "Error");
}

TEST_F(MessageBoxes, TheDefaultButtonHasTheFocusAndAnswersEnter)
{
    struct Case {
        UINT type;
        int expected;
    };
    const Case cases[] = {
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // no third button: the first is the default
    };
    for (const Case& c : cases) {
        h.WhenIdle([&] {
            HWND button = GetDlgItem(Box(), c.expected);
            EXPECT_EQ(GetFocus(), button);
            // The style word also holds window style bits, so the mask keeps just the button kind
            // before comparing.
            EXPECT_EQ(GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
            PushKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Editor", c.type), c.expected) << "type " << c.type;
    }
}

TEST_F(MessageBoxes, EscapeAndTheCloseBoxCancelOnlyWhenThereIsCancel)
{
    struct Case {
        UINT type;
        bool closeBox;
        int expected;
    };
    // With MB_OK alone there is no Cancel button, yet Escape and the close box still end the box,
    // and the answer is IDOK.
    const Case cases[] = {
        {MB_OKCANCEL, false, IDCANCEL},
        {MB_YESNOCANCEL, true, IDCANCEL},
        {MB_OK, false, IDOK},
        {MB_OK, true, IDOK},
    };
    for (const Case& c : cases) {
        h.WhenIdle([&] {
            if (c.closeBox)
                h.RequestClose(Box());
            else
                PushKey(VK_ESCAPE);
        });
        EXPECT_EQ(MessageBoxA(nullptr, "Continue?", "Test", c.type), c.expected)
            << "type " << c.type << (c.closeBox ? " close box" : " Escape");
    }
    // Yes or No must be chosen: Escape and the close box do nothing; the mnemonic chooses.
    HWND box = nullptr;
    // Three callbacks are queued for one box and run at successive idle steps: Escape, then the
    // close box, then the mnemonic. The first stores the handle that the other two use, so their
    // order matters.
    h.WhenIdle([&] {
        box = Box();
        PushKey(VK_ESCAPE);
    });
    h.WhenIdle([&] { h.RequestClose(box); });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsWindowVisible(box));
        // The letter matches the mnemonic in "&No", which is why the call returns IDNO.
        PushText("n");
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Replace it?", "Test", MB_YESNO), IDNO);
    EXPECT_FALSE(h.Hung());
}

TEST_F(MessageBoxes, TheBoxIsSizedToItsText)
{
    SIZE one = SizeFor("One line");
    SIZE three = SizeFor("One line\nTwo\nThree");
    // "Two" and "Three" are shorter than "One line", so the extra lines may add height but no
    // width.
    EXPECT_EQ(three.cx, one.cx);
    EXPECT_GT(three.cy, one.cy);
    // Both strings have the same letters; only the three tabs can make the first one wider.
    EXPECT_GT(SizeFor("column\tcolumn\tcolumn\tcolumn").cx, SizeFor("columncolumncolumncolumn").cx)
        << "tabs expand";

    std::string paragraph;
    for (int i = 0; i < 200; ++i)
        paragraph += "word ";
    SIZE wrapped = SizeFor(paragraph.c_str());
    // A text of 1000 characters has to wrap at no more than two thirds of the screen: on a 1920
    // pixel screen, 1280.
    EXPECT_LE(wrapped.cx, GetSystemMetrics(SM_CXSCREEN) * 2 / 3);
    EXPECT_GT(wrapped.cy, three.cy);
}

// A work area with panels above and below; a box of any text lies inside it, title bar and
// all, with all its buttons showing, and is wide enough for the title bar to show its whole
// caption.
TEST_F(MessageBoxes, EveryBoxFitsTheWorkAreaAndShowsItsCaption)
{
    // The work area is 970 pixels high and starts at y 30, so a box placed as if the screen began
    // at 0 could stick out at the top.
    const RECT work{0, 30, 1280, 1000};
    h.Backend().SetWorkArea(work);
    std::string unbroken, words, lines;
    for (int i = 0; i < 1000; ++i) {
        unbroken += "abcdefghij";
        words += "some text ";
    }
    for (int i = 1; i <= 300; ++i)
        lines += "Line " + std::to_string(i) + "\n";
    struct Case {
        const char* name;
        std::string text;
        std::string caption;
        UINT type;
        bool cut;  // too tall for the work area: the text ends after a line, with an ellipsis
    };
    const Case cases[] = {
        {"short text, long caption", "Done.", "The caption of this box is longer than its text", MB_OK, false},
        {"10,000 characters without a space", unbroken, "Tavrin2", MB_OK, true},
        {"10,000 characters of words", words, "Tavrin2", MB_OK, true},
        {"many short lines", lines, "Lines", MB_YESNOCANCEL | MB_ICONQUESTION, true},
        {"a normal text", "The file could not be saved.", "Velnor", MB_OKCANCEL | MB_ICONEXCLAMATION, false},
    };
    HWND owner = CreateTop(400, 300);
    for (const Case& c : cases) {
        h.WhenIdle([&] {
            SCOPED_TRACE(c.name);
            HWND box = Box();
            RECT frame, client;
            GetWindowRect(box, &frame);
            GetClientRect(box, &client);
            // The box, with the caption and frame that the window manager draws round it.
            RECT decorated = frame;
            InflateRect(&decorated, GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
            // Only the top gets the caption height; the frame was added on all four sides above.
            decorated.top -= GetSystemMetrics(SM_CYCAPTION);
            EXPECT_TRUE(Holds(work, decorated)) << "box " << frame.left << "," << frame.top << " to " << frame.right
                                                << "," << frame.bottom;
            HWND textControl = GetDlgItem(box, user::kMessageBoxTextId);
            RECT text = ChildRect(box, user::kMessageBoxTextId);
            EXPECT_TRUE(Holds(client, text));
            // The buffer is sized from the control, as these texts can outgrow TextOf. The extra 1
            // in the next call is for the terminator, which lands on the string's own.
            std::string shown(static_cast<std::size_t>(GetWindowTextLengthA(textControl)), '\0');
            GetWindowTextA(textControl, shown.data(), static_cast<int>(shown.size()) + 1);
            if (c.cut) {
                ASSERT_GT(shown.size(), 3u);
                EXPECT_EQ(shown.substr(shown.size() - 3), "...");
                // The ellipsis is left out of the comparison: if 503 characters are shown, the
                // first 500 must equal the start of the original text.
                EXPECT_EQ(c.text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
                // Nine tenths of 970 is 873, so a cut text must come with a box taller than that;
                // cutting far too early would fail.
                EXPECT_GT(frame.bottom - frame.top, (work.bottom - work.top) * 9 / 10) << "the room is used";
            } else {
                EXPECT_EQ(shown, c.text);
            }
            for (HWND b = GetWindow(box, GW_CHILD); b != nullptr; b = GetWindow(b, GW_HWNDNEXT)) {
                char className[16];
                GetClassNameA(b, className, sizeof className);
                // The walk covers all the child windows, so the text and icon controls are passed
                // over here.
                if (std::string(className) != "Button")
                    continue;
                RECT button = ChildRect(box, GetDlgCtrlID(b));
                EXPECT_TRUE(Holds(client, button)) << TextOf(b);
                EXPECT_LE(text.bottom, button.top) << TextOf(b);
            }
            // The text static shows whole lines only; the caption needs its width in bold with
            // a title bar's three buttons on either side, as a centred caption has them.
            HDC dc = GetDC(box);
            HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(box, WM_GETFONT, 0, 0));
            HGDIOBJ old = SelectObject(dc, font);
            // The control's width goes in as the wrapping width; DT_CALCRECT then sets bottom to
            // the height the wrapped text needs, which must equal the control's height exactly.
            RECT needed{0, 0, text.right - text.left, 0};
            DrawTextA(dc, shown.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            EXPECT_EQ(needed.bottom, text.bottom - text.top);
            LOGFONTA lf{};
            GetObjectA(font, sizeof lf, &lf);
            // Only the weight changes, so the caption is measured in the box's own face and size.
            lf.lfWeight = FW_BOLD;
            HFONT bold = CreateFontIndirectA(&lf);
            SelectObject(dc, bold);
            SIZE caption;
            GetTextExtentPoint32A(dc, c.caption.c_str(), static_cast<int>(c.caption.size()), &caption);
            // The old font goes back first, because a font must not be deleted while it is
            // selected into a device context.
            SelectObject(dc, old);
            DeleteObject(bold);
            ReleaseDC(box, dc);
            // Three buttons on each of two sides make six widths: with an SM_CXSIZE of 18, the
            // client area must exceed the caption by at least 108.
            EXPECT_GE(client.right, caption.cx + 2 * 3 * GetSystemMetrics(SM_CXSIZE));
            PushKey(VK_RETURN);
        });
        // The default button differs between cases, Yes for one and OK for the others, so any
        // non-zero answer will do; zero means the box failed.
        EXPECT_NE(MessageBoxA(owner, c.text.c_str(), c.caption.c_str(), c.type), 0) << c.name;
    }
    EXPECT_FALSE(h.Hung());
}

TEST_F(MessageBoxes, AnIconStandsLeftOfTheText)
{
    HWND owner = CreateTop(400, 300);
    h.WhenIdle([&] {
        HWND box = Box();
        HWND icon = GetDlgItem(box, user::kMessageBoxIconId);
        ASSERT_NE(icon, nullptr);
        // Stock icons are shared, so loading one again gives the same handle and the two can be
        // compared directly.
        EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(LoadIconA(nullptr, IDI_QUESTION)));
        RECT iconRect, textRect;
        GetWindowRect(icon, &iconRect);
        GetWindowRect(GetDlgItem(box, user::kMessageBoxTextId), &textRect);
        EXPECT_EQ(iconRect.right - iconRect.left, 32);
        EXPECT_GE(textRect.left, iconRect.right);
        // Centred on the owner.
        RECT o, b;
        GetWindowRect(owner, &o);
        GetWindowRect(box, &b);
        // Halving whole pixels can lose one: a 301 wide box over an owner from 0 to 400 runs from
        // 49 to 350, and its centre comes out as 199 against 200.
        EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
        EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 1);
        PushKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(owner, "Are you sure?", "Test", MB_OK | MB_ICONQUESTION), IDOK);
}

TEST_F(MessageBoxes, TheOwnerIsDisabledUntilTheAnswer)
{
    HWND owner = CreateTop();
    h.WhenIdle([&] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        PushKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(owner, "Done.", "Test", MB_OK), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Being enabled again is not enough: the owner must also be the active window once the box has
    // gone.
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxes, AScreenshotCanBeTakenWhileTheBoxWaits)
{
    std::string path = ::testing::TempDir() + "msgbox_screenshot.png";
    // A file left by an earlier run would satisfy the signature check below, so it is removed
    // first.
    std::remove(path.c_str());
    bool saved = false;
    h.WhenIdle([&] {
        // The picture has to be taken before Enter is pushed, while the box is still the active
        // dialog.
        saved = user::SaveActiveDialogPng(path);
        PushKey(VK_RETURN);
    });
    MessageBoxA(nullptr, "Picture this.", "Test", MB_OK | MB_ICONASTERISK);
    EXPECT_TRUE(saved);
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    // A PNG file begins with a non-ASCII byte followed by the letters "PNG", so the comparison
    // starts at index 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());
}

}  // namespace
