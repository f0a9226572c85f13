// The X11 backend against a real X server (DISPLAY, started by x11_server_tests.sh): pixels
// presented and read back, what the window manager is told, and the clipboard between two
// connections.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "backend/x11/properties.h"
#include "backend/x11/xcb_backend.h"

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
    // A connection of its own, so what it reads has come from the server and not from the
    // backend's state.
    Observer() : m_connection(xcb_connect(nullptr, nullptr)) {}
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
        // The server handles one client's requests in order, so waiting for the answer to this
        // harmless query guarantees that the window is already gone on return.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    std::string Property(xcb_window_t window, const char* name)
    {
        auto atomCookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(m_connection, atomCookie, nullptr);
        if (atom == nullptr)
            return {};
        // The length is counted in 32-bit units, so up to 262144 bytes are read. Any type is
        // accepted, and a property that is not set reads as an empty string.
        auto cookie = xcb_get_property(m_connection, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16);
        std::free(atom);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        if (reply == nullptr)
            return {};
        // Built with an explicit length because the values may contain nulls, as WM_CLASS and the
        // arrays of 32-bit words do.
        std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return value;
    }

private:
    xcb_connection_t* m_connection;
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

}  // namespace
