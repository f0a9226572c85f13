// The X11 backend against a real X server (DISPLAY, started by x11_server_tests.sh): pixels
// presented and read back, what the window manager is told, and the clipboard between two
// connections, also with the window system on top.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "backend/x11/xcb_backend.h"
#include "backend/x11_common/properties.h"
#include "windows.h"
#include "winsys.h"

namespace {

using backend::x11::XcbBackend;

// Opens through the public factory and casts down, since the tests call members of XcbBackend
// itself. On failure the error is reported and null returned, so each caller has to ASSERT the
// result before using it.
std::unique_ptr<XcbBackend> OpenBackend()
{
    std::string error;
    std::unique_ptr<backend::Backend> opened = XcbBackend::Open(error);
    EXPECT_TRUE(opened) << error;
    return std::unique_ptr<XcbBackend>(static_cast<XcbBackend*>(opened.release()));
}

// One turn of the backend's loop: what has come is read and answered, then a short wait.
void Turn(XcbBackend& b)
{
    b.Pump();
    backend::Event e;
    while (b.PollEvent(e)) {
    }
    b.WaitEvent(5);
}

// Once the answer to a request of the backend's has come, the server has taken everything it
// sent before: another client then sees what it did.
void Settle(backend::Backend& b) { b.ScreenRect(); }

// Runs the backend's loop until `done` holds or two seconds have passed.
bool RunUntil(XcbBackend& b, const std::function<bool(const backend::Event&)>& done)
{
    // The deadline comes from the backend's own clock and is tested between rounds, each of which
    // waits at most 20 ms when no event comes. Events that do not match are taken from the queue
    // and dropped.
    std::int64_t until = b.GetClock().NowMs() + 2000;
    while (b.GetClock().NowMs() < until) {
        b.Pump();
        backend::Event e;
        while (b.PollEvent(e))
            if (done(e))
                return true;
        b.WaitEvent(20);
    }
    return false;
}

// A second client's view of the server.
class Observer {
public:
    Observer() : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_clipboard = Atom("CLIPBOARD");
    }
    ~Observer() { xcb_disconnect(m_connection); }

    std::vector<std::uint32_t> Pixels(xcb_window_t window, int x, int y, int width, int height)
    {
        auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                                    static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                                    static_cast<std::uint16_t>(height), ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection, cookie, nullptr);
        // No reply means the server refused the request, for example because the window is not on
        // the screen. The empty vector then simply fails the comparison, and Eventually can try
        // again.
        if (reply == nullptr)
            return {};
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        // The length is in bytes, four to a pixel. The data lies inside the reply, so it is copied
        // before the reply is freed.
        std::vector<std::uint32_t> pixels(data, data + xcb_get_image_data_length(reply) / 4);
        std::free(reply);
        // The top byte carries no colour in these windows, so it is cleared to allow comparison
        // with plain 0xRRGGBB values.
        for (std::uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }

    void Destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        RoundTrip();
    }

    std::string Property(xcb_window_t window, const char* name) { return Property(window, Atom(name), false); }

    // The clipboard's text in UTF-8, asked for as any other program asks; `ownerTurn` runs the
    // owner's loop while the answer is awaited, for two seconds at most. Empty when refused.
    std::string ReadClipboard(const std::function<void()>& ownerTurn)
    {
        xcb_atom_t property = Atom("CLIPBOARD_READ");
        xcb_convert_selection(m_connection, m_window, m_clipboard, Atom("UTF8_STRING"), property, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        xcb_generic_event_t* raw = WaitFor(XCB_SELECTION_NOTIFY, ownerTurn);
        EXPECT_NE(raw, nullptr) << "no answer from the clipboard's owner";
        bool given = raw != nullptr && reinterpret_cast<xcb_selection_notify_event_t*>(raw)->property != XCB_NONE;
        std::free(raw);
        return given ? Property(m_window, property, true) : std::string();
    }

    // The server's time now, as a change of a property of its own brings it back.
    xcb_timestamp_t ServerTime()
    {
        xcb_atom_t property = Atom("TIME_NOW");
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, property, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_connection);
        xcb_generic_event_t* raw = WaitFor(XCB_PROPERTY_NOTIFY, [] {}, [&](const xcb_generic_event_t& e) {
            return reinterpret_cast<const xcb_property_notify_event_t&>(e).atom == property;
        });
        xcb_timestamp_t now = raw != nullptr ? reinterpret_cast<xcb_property_notify_event_t*>(raw)->time : XCB_CURRENT_TIME;
        std::free(raw);
        return now;
    }

    xcb_window_t ClipboardOwner()
    {
        auto cookie = xcb_get_selection_owner(m_connection, m_clipboard);
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
        xcb_window_t owner = reply != nullptr ? reply->owner : XCB_NONE;
        std::free(reply);
        return owner;
    }

    // Takes the clipboard for this client and lets it go again, as a program that copies and
    // then quits does.
    void TakeAndLeaveClipboard()
    {
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_set_selection_owner(m_connection, XCB_NONE, m_clipboard, XCB_CURRENT_TIME);
        RoundTrip();
    }

    // Events that otherwise only the server sends, delivered to the client that made `window`.
    void SendClick(xcb_window_t window, xcb_timestamp_t time)
    {
        xcb_button_press_event_t press{};
        press.response_type = XCB_BUTTON_PRESS;
        press.detail = 1;
        press.time = time;
        press.event = window;
        press.same_screen = 1;
        Send(window, &press);
    }

    void SendClipboardClear(xcb_window_t window, xcb_window_t owner, xcb_timestamp_t time)
    {
        xcb_selection_clear_event_t clear{};
        clear.response_type = XCB_SELECTION_CLEAR;
        clear.time = time;
        clear.owner = owner;
        clear.selection = m_clipboard;
        Send(window, &clear);
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        auto cookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    std::string Property(xcb_window_t window, xcb_atom_t atom, bool remove)
    {
        auto cookie = xcb_get_property(m_connection, remove ? 1 : 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        if (reply == nullptr)
            return {};
        std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return value;
    }

    // The first event of that type that `wanted` takes (any, when it is empty) within two
    // seconds, running `turn` while none has come; null when none came. The caller frees it.
    xcb_generic_event_t* WaitFor(std::uint8_t type, const std::function<void()>& turn,
                                 const std::function<bool(const xcb_generic_event_t&)>& wanted = {})
    {
        for (int i = 0; i < 400; ++i) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
                if ((raw->response_type & 0x7F) == type && (!wanted || wanted(*raw)))
                    return raw;
                std::free(raw);
            }
            turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return nullptr;
    }

    void Send(xcb_window_t window, const void* event)
    {
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, static_cast<const char*>(event));
        RoundTrip();
    }

    void RoundTrip() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = XCB_NONE;
};

// The raw memory of the items, in the machine's byte order, which is also how xcb delivers 32-bit
// property values to a client.
template <typename T>
std::string Bytes(const T& items)
{
    return std::string(reinterpret_cast<const char*>(items.data()), items.size() * sizeof items[0]);
}

// What one client sent, another sees once the server has taken it: asked again for a while.
bool Eventually(const std::function<bool()>& condition)
{
    // 200 tries with 10 ms between them, so about two seconds before giving up.
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(X11Server, PresentedPixelsReachTheWindow)
{
    auto b = OpenBackend();
    ASSERT_TRUE(b);
    backend::WindowDesc desc;
    desc.title = "present";
    desc.width = 500;
    desc.height = 300;
    backend::NativeWindow w = b->CreateNativeWindow(desc);
    b->Show(w, true);
    ASSERT_TRUE(RunUntil(*b, [](const backend::Event& e) { return e.type == backend::EventType::Exposed; }));

    std::vector<std::uint32_t> surface(500 * 300, 0x336699);
    // A red block 20 by 10 at 100, 50: a mark away from the edges that would show a wrong stride
    // or offset.
    for (int y = 50; y < 60; ++y)
        for (int x = 100; x < 120; ++x)
            surface[static_cast<std::size_t>(y * 500 + x)] = 0xFF0000;
    backend::Pixels pixels{surface.data(), 500, 300};
    // The first frame goes in the request, later whole windows through shared memory, which a
    // local server offers.
    b->Present(w, pixels, {RECT{0, 0, 500, 300}});
    EXPECT_FALSE(b->LastPresentShared());
    b->Present(w, pixels, {RECT{0, 0, 500, 300}});
    EXPECT_TRUE(b->LastPresentShared());
    b->WaitEvent(0);
    Observer observer;
    EXPECT_TRUE(Eventually([&] { return observer.Pixels(w, 0, 0, 500, 300) == surface; }));

    // A small change goes in the request itself, and only the rectangle given is shown.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x)
            surface[static_cast<std::size_t>(y * 500 + x)] = x >= 10 && x < 30 && y >= 5 && y < 15 ? 0x00FF00 : 0x000000;
    // The surface is now black outside the green block, but only the block's rectangle is handed
    // over, so the black must not appear.
    b->Present(w, pixels, {RECT{10, 5, 30, 15}});
    EXPECT_FALSE(b->LastPresentShared());
    b->WaitEvent(0);
    EXPECT_TRUE(Eventually([&] {
        std::vector<std::uint32_t> shown = observer.Pixels(w, 0, 0, 500, 300);
        // The first and last pixels of the rectangle, 10, 5 and 29, 14, are green, right and
        // bottom being exclusive. The old red at 110, 55 and the old background at 0, 0 are still
        // there.
        return shown.size() == surface.size() && shown[5 * 500 + 10] == 0x00FF00 && shown[14 * 500 + 29] == 0x00FF00 &&
               shown[55 * 500 + 110] == 0xFF0000 && shown[0] == 0x336699;
    }));
}

// A put refused because its window went first brings no word that the server is done with the
// segment; the next present must not wait for one.
TEST(X11Server, APresentAfterAWindowWentWithItsPutDoesNotWait)
{
    auto b = OpenBackend();
    ASSERT_TRUE(b);
    backend::WindowDesc desc;
    desc.width = 500;
    desc.height = 300;
    backend::NativeWindow first = b->CreateNativeWindow(desc);
    backend::NativeWindow second = b->CreateNativeWindow(desc);
    b->Show(first, true);
    b->Show(second, true);
    int exposed = 0;
    // The counter goes up only for Exposed events, because && skips the increment for others; the
    // loop ends when the second one arrives.
    ASSERT_TRUE(RunUntil(*b, [&](const backend::Event& e) { return e.type == backend::EventType::Exposed && ++exposed == 2; }));
    std::vector<std::uint32_t> surface(500 * 300, 0x808080);
    backend::Pixels pixels{surface.data(), 500, 300};
    // Uses up the first frame, which goes in the request, so that the next present, to the window
    // about to vanish, goes through shared memory.
    b->Present(second, pixels, {RECT{0, 0, 500, 300}});
    // Another client destroys the window, as any client may.
    Observer observer;
    // Returns only after the server has destroyed the window, so the put that follows is certain
    // to be refused.
    observer.Destroy(first);
    b->Present(first, pixels, {RECT{0, 0, 500, 300}});
    ASSERT_TRUE(b->LastPresentShared());
    b->Present(second, pixels, {RECT{0, 0, 500, 300}});
    // Still shared: the segment was taken into use again although the refused put never reported
    // its end.
    EXPECT_TRUE(b->LastPresentShared());
}

TEST(X11Server, TheWindowManagerIsToldWhatEachWindowIs)
{
    auto b = OpenBackend();
    ASSERT_TRUE(b);
    backend::WindowDesc main;
    // One letter outside ASCII tells the two title properties apart: _NET_WM_NAME holds it as two
    // UTF-8 bytes, WM_NAME as the single Latin-1 byte EB.
    main.title = "Zo\xC3\xAB - Main";
    main.width = 200;
    main.height = 100;
    main.resizable = true;
    main.minimizeBox = main.maximizeBox = true;
    backend::NativeWindow owner = b->CreateNativeWindow(main);
    backend::WindowDesc dialog;
    dialog.title = "About";
    dialog.dialog = true;
    // The owner is what WM_TRANSIENT_FOR is checked against below, as one 32-bit window id.
    dialog.owner = owner;
    backend::NativeWindow about = b->CreateNativeWindow(dialog);
    b->SetModal(about, true);
    const std::uint32_t icon[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x00000000};
    b->SetIcon(owner, icon, 2, 2);
    b->WaitEvent(0);

    Observer o;
    EXPECT_TRUE(Eventually([&] { return o.Property(owner, "_NET_WM_NAME") == main.title; }));
    EXPECT_EQ(o.Property(owner, "WM_NAME"), "Zo\xEB - Main");
    EXPECT_EQ(o.Property(owner, "WM_CLASS"), backend::x11::WmClass(backend::x11::ExecutablePath()));
    EXPECT_EQ(o.Property(owner, "_MOTIF_WM_HINTS"), Bytes(backend::x11::MotifWmHints(true, true, true, true)));
    EXPECT_EQ(o.Property(owner, "_NET_WM_ICON"), Bytes(backend::x11::NetWmIcon(icon, 2, 2)));
    EXPECT_EQ(o.Property(about, "WM_TRANSIENT_FOR"), Bytes(std::array<std::uint32_t, 1>{owner}));
    EXPECT_EQ(o.Property(about, "_MOTIF_WM_HINTS"), Bytes(backend::x11::MotifWmHints(true, false, false, false)));
    std::string protocols = o.Property(about, "WM_PROTOCOLS");
    // Atoms are 32-bit, so four bytes means exactly one entry. The window type and state below are
    // counted in the same way.
    EXPECT_EQ(protocols.size(), 4u) << "WM_DELETE_WINDOW alone";
    EXPECT_EQ(o.Property(about, "_NET_WM_WINDOW_TYPE").size(), 4u);
    EXPECT_EQ(o.Property(about, "_NET_WM_STATE").size(), 4u) << "modal";
    b->SetModal(about, false);
    b->WaitEvent(0);
    // With modal the only state set, clearing it leaves the property empty or absent, and Property
    // returns an empty string for both.
    EXPECT_TRUE(Eventually([&] { return o.Property(about, "_NET_WM_STATE").empty(); }));
}

TEST(X11Server, TextOnTheClipboardReachesAnotherClient)
{
    auto owner = OpenBackend();
    auto reader = OpenBackend();
    ASSERT_TRUE(owner && reader);
    const std::string text = "Zo\xC3\xAB pays 5 \xE2\x82\xAC";
    owner->SetClipboardText(text);
    owner->WaitEvent(0);

    // The owner answers from its own loop while the reader waits.
    std::atomic<bool> stop{false};
    // Needed because GetClipboardText holds up the calling thread until the owner has answered.
    // Until the join below, only this thread uses `owner`; its events are drained and dropped.
    std::thread answering([&] {
        while (!stop) {
            owner->Pump();
            backend::Event e;
            while (owner->PollEvent(e)) {
            }
            owner->WaitEvent(10);
        }
    });
    std::string read = reader->GetClipboardText();
    stop = true;
    answering.join();
    EXPECT_EQ(read, text);
    // Nothing runs the owner's loop any more, so it has to return its own text without asking
    // through the server.
    EXPECT_EQ(owner->GetClipboardText(), text);

    // Emptied, there is nothing to read, and the reader does not wait for an answer.
    owner->SetClipboardText("");
    owner->WaitEvent(0);
    std::int64_t start = reader->GetClock().NowMs();
    EXPECT_TRUE(Eventually([&] { return reader->GetClipboardText().empty(); }));
    // The time covers every try made by Eventually, so even one that sat waiting for an owner's
    // answer would push it towards the limit.
    EXPECT_LT(reader->GetClock().NowMs() - start, 400);
}

// A late word that the clipboard was taken, from before the owner's latest copy or about
// another window, leaves it the owner; another program taking it does take it.
TEST(X11Server, OnlyAClearOfTheCurrentOwnershipTakesTheClipboard)
{
    auto owner = OpenBackend();
    ASSERT_TRUE(owner);
    backend::WindowDesc desc;
    backend::NativeWindow window = owner->CreateNativeWindow(desc);
    owner->WaitEvent(0);
    // The click the copy comes from dates it.
    Observer other;
    xcb_timestamp_t clicked = other.ServerTime();
    ASSERT_NE(clicked, XCB_CURRENT_TIME);
    other.SendClick(window, clicked);
    ASSERT_TRUE(RunUntil(*owner, [](const backend::Event& e) { return e.type == backend::EventType::MouseDown; }));
    owner->SetClipboardText("kept");
    Settle(*owner);
    xcb_window_t clipboard = other.ClipboardOwner();
    ASSERT_NE(clipboard, XCB_NONE);

    other.SendClipboardClear(clipboard, clipboard, clicked - 1);
    other.SendClipboardClear(clipboard, window, clicked + 1);
    EXPECT_EQ(other.ReadClipboard([&] { Turn(*owner); }), "kept");
    EXPECT_EQ(owner->GetClipboardText(), "kept");

    other.TakeAndLeaveClipboard();
    EXPECT_TRUE(Eventually([&] {
        Turn(*owner);
        return owner->GetClipboardText().empty();
    }));
}

// The window system on the backend: every copy of an edit's text is what another program
// reads next, and a paste in the program that owns the clipboard takes its own text.
// Sending what a wait has to send first may read events the server has sent meanwhile into the
// connection's queue: the wait must then end at once, not sleep on a socket that holds nothing.
TEST(X11Server, AWaitEndsForEventsReadWhileItSentWhatWasPending)
{
    auto b = OpenBackend();
    ASSERT_TRUE(b);
    backend::WindowDesc desc;
    desc.width = 200;
    desc.height = 100;
    backend::NativeWindow w = b->CreateNativeWindow(desc);
    b->Show(w, true);
    ASSERT_TRUE(RunUntil(*b, [](const backend::Event& e) { return e.type == backend::EventType::Exposed; }));
    Turn(*b);
    Observer observer;
    for (int round = 0; round < 5; ++round) {
        observer.SendClick(w, XCB_CURRENT_TIME);  // on the backend's socket, not yet read
        // A request waiting to be sent, one that brings no event back.
        b->SetCursor(round % 2 == 0 ? backend::CursorShape::Wait : backend::CursorShape::Arrow);
        std::int64_t before = b->GetClock().NowMs();
        b->WaitEvent(3000);
        EXPECT_LT(b->GetClock().NowMs() - before, 1500) << "round " << round;
        b->Pump();
        bool pressed = false;
        backend::Event e;
        while (b->PollEvent(e))
            pressed = pressed || e.type == backend::EventType::MouseDown;
        EXPECT_TRUE(pressed) << "round " << round;
    }
}

TEST(X11Server, EachCopyOfAnEditReachesAnotherClientAndItsOwnPasteNeedsNoAnswer)
{
    auto b = OpenBackend();
    ASSERT_TRUE(b);
    winsys::Startup(std::move(b), 1);
    HWND edit = CreateWindowExA(0, "Edit", "", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    auto turn = [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        winsys::Backend().WaitEvent(5);
    };
    Observer reader;
    for (int copy = 1; copy <= 5; ++copy) {
        std::string text = "copy " + std::to_string(copy);
        SetWindowTextA(edit, text.c_str());
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_COPY, 0, 0);
        Settle(winsys::Backend());
        EXPECT_EQ(reader.ReadClipboard(turn), text);
    }
    // No loop runs while it pastes: a paste that asked the server would wait for an answer
    // from itself, and get none.
    SetWindowTextA(edit, "");
    SendMessageA(edit, WM_PASTE, 0, 0);
    char pasted[16] = {};
    GetWindowTextA(edit, pasted, sizeof pasted);
    EXPECT_STREQ(pasted, "copy 5");
    winsys::Shutdown();
}

}  // namespace
