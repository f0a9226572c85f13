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

// MessageBoxA runs its own loop and returns once the box is answered, so a test cannot act after
// calling it. Each test therefore queues a step with h.WhenIdle first, and the step runs inside
// that loop, where the box is the active window. The step inspects the box, copies out what it
// needs through captured references, and answers with a key, text, a click or a close request. The
// test then checks the returned button id and the copied values. Steps queued together run one
// after another in the order given.
class MessageBoxes : public WindowTest {
protected:
    // A key for the message box's own loop to take: no nested pumping, so that the dialog
    // manager sees it.
    void PushKey(int vk, unsigned mods = 0)
    {
        // The modifiers go both into the events and into the backend's own state, which stays as
        // set until the next PushKey replaces it.
        backend::Event e;
        e.virtualKey = vk;
        e.mods = mods;
        h.Backend().SetModifierState(mods);
        e.type = backend::EventType::KeyDown;
        h.Backend().Push(e);
        e.type = backend::EventType::KeyUp;
        h.Backend().Push(e);
    }
    void PushText(const std::string& text)
    {
        // Text arrives alone, with no key down or up around it, which is enough to choose a button
        // by its mnemonic.
        backend::Event e;
        e.type = backend::EventType::Text;
        e.text = text;
        h.Backend().Push(e);
    }

    static std::string TextOf(HWND hwnd)
    {
        // The 512 bytes include the terminating null, so a longer text would come back cut short.
        char text[512];
        GetWindowTextA(hwnd, text, sizeof text);
        return text;
    }
    // The message box being answered.
    static HWND Box() { return GetActiveWindow(); }

    // The client size of the box that shows `text`, answered with Enter.
    SIZE SizeFor(const char* text, UINT type = MB_OK)
    {
        // The step fills this in while the box exists; once MessageBoxA returns there is no window
        // left to measure.
        SIZE size{};
        h.WhenIdle([&] {
            RECT client;
            GetClientRect(Box(), &client);
            size = SIZE{client.right, client.bottom};
            PushKey(VK_RETURN);
        });
        // Enter presses the default button, so `type` must be one whose default is OK.
        EXPECT_EQ(MessageBoxA(nullptr, text, "Size", type), IDOK);
        return size;
    }
};

TEST_F(MessageBoxes, EachButtonSetAnswersWithTheButtonPressed)
{
    struct Case {
        UINT type;
        // The labels keep their ampersand, because the window text holds the mnemonic mark as
        // written.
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
        // A box closes with its first answer, so every button needs a box of its own: 1 + 2 + 3 +
        // 3 + 2 + 2 = 13 in all.
        for (const auto& [pressed, label] : c.buttons) {
            // C++17 does not let a lambda capture a structured binding, so `pressed` is copied
            // into an ordinary variable.
            h.WhenIdle([&, pressed = pressed] {
                HWND box = Box();
                // Starting at -1 lets the first button pass at a left edge of 0 or more; after
                // that each must start further right than the one before.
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
    // Both boxes below use this step, and the second run overwrites the strings, so the first
    // results are checked before it is queued again.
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
    // A null caption is replaced by the default one, "Error".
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
            // Focus alone is not enough: the default style must be on the same button. The mask
            // strips the other style bits before comparing.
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
    // A box with OK alone has no Cancel button, yet Escape and the close box still end it, with
    // IDOK.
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
    // The handle is kept here for the two steps that follow. Each input gets its own idle step, so
    // that the loop has dealt with one before the next arrives.
    h.WhenIdle([&] {
        box = Box();
        PushKey(VK_ESCAPE);
    });
    h.WhenIdle([&] { h.RequestClose(box); });
    h.WhenIdle([&] {
        // A box still visible here shows that neither Escape nor the close request ended it.
        EXPECT_TRUE(IsWindowVisible(box));
        PushText("n");
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Replace it?", "Test", MB_YESNO), IDNO);
    EXPECT_FALSE(h.Hung());
}

TEST_F(MessageBoxes, TheBoxIsSizedToItsText)
{
    SIZE one = SizeFor("One line");
    SIZE three = SizeFor("One line\nTwo\nThree");
    // The first line is the widest in both texts, so the added lines may change the height but not
    // the width.
    EXPECT_EQ(three.cx, one.cx);
    EXPECT_GT(three.cy, one.cy);
    // Both strings have the same letters, so the extra width can come from the tabs alone.
    EXPECT_GT(SizeFor("column\tcolumn\tcolumn\tcolumn").cx, SizeFor("columncolumncolumncolumn").cx)
        << "tabs expand";

    std::string paragraph;
    // 200 words of five characters make 1000 characters without a line break, far too long for one
    // line.
    for (int i = 0; i < 200; ++i)
        paragraph += "word ";
    SIZE wrapped = SizeFor(paragraph.c_str());
    // On a screen 1280 wide the limit is 1280 * 2 / 3 = 853 pixels.
    EXPECT_LE(wrapped.cx, GetSystemMetrics(SM_CXSCREEN) * 2 / 3);
    EXPECT_GT(wrapped.cy, three.cy);
}

TEST_F(MessageBoxes, AnIconStandsLeftOfTheText)
{
    HWND owner = CreateTop(400, 300);
    h.WhenIdle([&] {
        HWND box = Box();
        HWND icon = GetDlgItem(box, user::kMessageBoxIconId);
        ASSERT_NE(icon, nullptr);
        // A system icon is shared, so loading it again gives the same handle and the two can be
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
        // Halving an odd sum drops half a pixel, so the two centres may differ by one.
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
    // The owner must be enabled again and active once the call has returned, or the user could not
    // go on working in it.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxes, AScreenshotCanBeTakenWhileTheBoxWaits)
{
    std::string path = ::testing::TempDir() + "msgbox_screenshot.png";
    // A file left by an earlier run must not pass for the new picture.
    std::remove(path.c_str());
    bool saved = false;
    h.WhenIdle([&] {
        // The picture has to be taken before Enter is pushed, while there is still a box to draw.
        saved = user::SaveActiveDialogPng(path);
        PushKey(VK_RETURN);
    });
    MessageBoxA(nullptr, "Picture this.", "Test", MB_OK | MB_ICONASTERISK);
    EXPECT_TRUE(saved);
    std::ifstream file(path, std::ios::binary);
    // Zeros make a missing or short file fail the comparison. A PNG file has one byte before the
    // letters, hence the + 1 below.
    char signature[8] = {};
    file.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());
}

}  // namespace
