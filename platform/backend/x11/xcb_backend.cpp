/*
 * Opens a connection to an X server, accepts it only if its pixels have the form the program
 * draws, and then creates, shows, moves and decorates native windows through xcb. Each window has
 * a record in m_windows, which later calls look up first, doing nothing for an id that is not
 * there. Whether the record says the window is mapped decides how a change is made: before mapping
 * the window's own properties are written, afterwards the window manager is asked by a message to
 * the root. Most requests are only queued; the few that wait for a reply check the connection
 * afterwards, before falling back on a default.
 */
#include "backend/x11/xcb_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "backend/display_lost.h"
#include "backend/environment.h"
#include "backend/x11_common/properties.h"

namespace backend::x11 {
namespace {

// InternAtoms reads these by index and stores each atom at the same index in m_atoms, so a name's
// position matters: adding, removing or moving one has to go together with the constants and
// kAtomCount.
constexpr const char* kAtomNames[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "UTF8_STRING", "_NET_WM_NAME", "_NET_WM_ICON",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_STATE", "_NET_WM_STATE_MODAL", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_ACTIVE_WINDOW", "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP", "_MOTIF_WM_HINTS", "CLIPBOARD", "TARGETS", "WINSYS_SELECTION", "_NET_WM_PID",
};

// _NET_WM_STATE's client message actions, and where a request comes from.
constexpr std::uint32_t kStateRemove = 0, kStateAdd = 1, kSourceApplication = 1;
// WM_HINTS: the input and initial-state fields are given; the window takes the keyboard.
constexpr std::uint32_t kHintsInput = 1, kHintsState = 2, kNormalState = 1, kIconicState = 3;

// How long a window manager may take to show a window before it is asked again.
constexpr std::int64_t kMapRetryMs = 250;
// Counts the requests made after the first one in Show; RetryMaps doubles the wait between them.
constexpr int kMapRetries = 4;

// The glyphs of the cursor font.
constexpr std::uint16_t kCursorGlyphs[] = {68, 152, 150, 34, 108, 116, 60};

// Whether the server's pixels are what the window system draws: 32 bits for each, 0x00RRGGBB,
// least significant byte first.
bool WritesNativePixels(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    // Depth counts only the meaningful bits of a pixel; how many bits one takes up in memory is
    // looked up separately below.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (screen->root_depth != 24 && screen->root_depth != 32))
        return false;
    bool bits32 = false;
    // A server may pack depth 24 into 24 bits or pad it to 32, and only the padded form matches an
    // array of 32-bit pixels.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth)
            bits32 = f.data->bits_per_pixel == 32;
    if (!bits32)
        return false;
    // The screen gives its root visual only as an id, so the visuals of each depth are searched
    // for the one that carries it. Its masks then settle the channel order: red in bits 16 to 23,
    // green in 8 to 15, blue in 0 to 7.
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem > 0; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                       v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
    return false;
}

}  // namespace

// Returns null with `error` filled in when the display cannot be used. Until the backend object
// exists each failure path has to disconnect by itself; after that the destructor does it.
std::unique_ptr<Backend> XcbBackend::Open(std::string& error)
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        error = "cannot open an X display: DISPLAY is not set";
        return nullptr;
    }
    // Copied, since the text getenv points to may change with the environment, and the name is
    // still needed for later messages.
    std::string shown = name;
    int screenNumber = 0;
    // With a null name xcb reads DISPLAY itself, and it stores the screen number found there, such
    // as 1 for ":0.1".
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // Kept apart because the search below counts screenNumber down; the input method later needs
    // the original value.
    int screenIndex = screenNumber;
    if (int failure = xcb_connection_has_error(connection); failure != 0) {
        // xcb_connect hands back a connection object even when it fails, and that object still has
        // to be released.
        xcb_disconnect(connection);
        error = "cannot open the display " + shown +
                (failure == XCB_CONN_CLOSED_PARSE_ERR ? std::string(": not a display name") : std::string());
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_t* screen = nullptr;
    // Counts down to the wanted screen: for number 1 the first root is passed over at 1 and the
    // second taken at 0. A number past the last root leaves `screen` null, which is refused below.
    for (auto it = xcb_setup_roots_iterator(setup); it.rem > 0; xcb_screen_next(&it), --screenNumber)
        if (screenNumber == 0)
            screen = it.data;
    if (screen == nullptr || !WritesNativePixels(setup, screen)) {
        xcb_disconnect(connection);
        error = "the display " + shown + " shows pixels in a form this program does not write (it needs 24-bit "
                "true colour)";
        return nullptr;
    }
    std::unique_ptr<XcbBackend> backend(new XcbBackend(connection, screen));
    backend->m_displayName = shown;
    backend->m_screenNumber = screenIndex;
    // The atoms are the first replies waited for here, so a server lost since connecting shows up
    // at this point. Returning null destroys the backend, which closes the connection.
    if (!backend->InternAtoms()) {
        error = "lost the connection to the display " + shown + " while starting";
        return nullptr;
    }
    return backend;
}

XcbBackend::XcbBackend(xcb_connection_t* connection, xcb_screen_t* screen)
    : m_connection(connection), m_screen(screen), m_wmClass(WmClass(ExecutablePath())),
      m_quitAfterFirstFrame(ExitAfterFirstFrame())
{
    // Zeroed, and offered to gethostname one byte short, so that a name cut off at the end is
    // still terminated. On failure m_hostName stays empty.
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) == 0)
        m_hostName = host;
    // Asked for now, read when first needed, so that no round trip waits for them.
    xcb_prefetch_maximum_request_length(m_connection);
    m_gc = xcb_generate_id(m_connection);
    // With graphics exposures off, copies made with this context do not each bring back an event
    // saying whether part of the source was missing.
    std::uint32_t noExposures = 0;
    xcb_create_gc(m_connection, m_gc, m_screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

    // A write to the connection after the server has gone would otherwise end the process by
    // SIGPIPE before the loss is seen, and the recent-file list would go unwritten.
    std::signal(SIGPIPE, SIG_IGN);
    m_quitSignals.emplace();
}

XcbBackend::~XcbBackend()
{
    // The input method holds the connection and callbacks into this object, so it goes first,
    // while both still exist.
    m_inputMethod.reset();
    // Windows are destroyed directly and the map cleared afterwards: DestroyNativeWindow erases
    // its entry and would invalidate this loop's iterator.
    for (auto& [id, info] : m_windows)
        xcb_destroy_window(m_connection, id);
    m_windows.clear();
    ReleaseSegment();
    m_quitSignals.reset();
    // Events taken from xcb but not yet handled belong to the program, which frees them with free.
    for (xcb_generic_event_t* raw : m_raw)
        std::free(raw);
    // xcb_disconnect drops the requests still in the connection's buffer, the last of a frame
    // among them: a program that exits right after drawing (WINSYS_EXIT_AFTER_FIRST_FRAME) would
    // often never show its frame. Waiting for a reply sends them, and once it comes the server
    // has carried out every request before it.
    if (xcb_connection_has_error(m_connection) == 0)
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // Comes last, as the steps above still use the connection. The server releases what the client
    // still holds, such as the cursors and their font, when it closes.
    xcb_disconnect(m_connection);
}

// Sends the requests for the whole table before reading the first reply, so that start-up costs
// about one round trip rather than one for each name.
bool XcbBackend::InternAtoms()
{
    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                     kAtomNames[i]);
    bool all = true;
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookies[i], nullptr);
        // The loop goes on after a missing reply, so that the remaining ones are still collected
        // and freed; the failure is reported at the end.
        all = all && reply != nullptr;
        m_atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    return all;
}

// The pointer leads into m_windows and must not be kept past DestroyNativeWindow, which erases the
// record.
XcbBackend::NativeInfo* XcbBackend::Find(NativeWindow window)
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

// A null reply may mean a refused request or a dead connection. Callers run this right after
// waiting, so that the second case is dealt with before they settle for a default.
void XcbBackend::CheckConnection()
{
    if (xcb_connection_has_error(m_connection) != 0)
        EndOnDisplayLost(m_displayLost, m_displayName.c_str());
}

// `count` is in items of `format` bits, not bytes: four 32-bit values are a count of 4. The data
// is copied or sent before the call returns, so callers may pass local arrays.
void XcbBackend::SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                             std::uint32_t count, const void* data)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
}

// The part of the screen left free by panels, as the window manager publishes it for the current
// desktop, or the whole screen when it gives nothing usable.
RECT XcbBackend::ScreenRect()
{
    RECT whole{0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels};
    auto desktopCookie = xcb_get_property(m_connection, 0, m_screen->root, A(kNetCurrentDesktop), XCB_ATOM_CARDINAL, 0, 1);
    // Asked for before the first reply is awaited, so both share a round trip. The length is in
    // 32-bit units: four for each of up to 64 desktops.
    auto areaCookie = xcb_get_property(m_connection, 0, m_screen->root, A(kNetWorkarea), XCB_ATOM_CARDINAL, 0, 4 * 64);
    std::uint32_t desktop = 0;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, desktopCookie, nullptr)) {
        // A property that is absent comes back with format 0, and the desktop then stays 0.
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            desktop = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, areaCookie, nullptr);
    CheckConnection();
    if (reply == nullptr)
        return whole;
    RECT area = whole;
    std::size_t count = reply->format == 32 ? static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4 : 0;
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // Each desktop has four values, so desktop 2 starts at index 8 and needs at least 12 of them.
    // When the list is too short for the desktop, the first entry serves instead.
    std::size_t first = count >= 4 * (desktop + 1) ? 4 * desktop : 0;
    // The property gives position and size, RECT wants edges: 0, 27, 1920, 1053 becomes left 0,
    // top 27, right 1920, bottom 1080. An empty area is ignored in favour of the whole screen.
    if (count >= first + 4 && items[first + 2] > 0 && items[first + 3] > 0)
        area = RECT{static_cast<LONG>(items[first]), static_cast<LONG>(items[first + 1]),
                    static_cast<LONG>(items[first] + items[first + 2]),
                    static_cast<LONG>(items[first + 1] + items[first + 3])};
    std::free(reply);
    return area;
}

int XcbBackend::PreferredScale()
{
    // The resources are a text of a few kilobytes at most; what a larger one holds past that is
    // not read.
    constexpr std::uint32_t kLongs = 64 * 1024 / 4;
    // The length counts 32-bit units even for text, so 16384 of them make the 64 KiB limit.
    auto cookie = xcb_get_property(m_connection, 0, m_screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, kLongs);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    CheckConnection();
    if (reply == nullptr)
        return 1;
    int scale = 1;
    // A missing resource property has format 0 and leaves the scale at 1.
    if (reply->format == 8)
        scale = ScaleFromResources(std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                                               static_cast<std::size_t>(xcb_get_property_value_length(reply))));
    std::free(reply);
    return scale;
}

// Creates the window unmapped and gives it its properties; nothing appears until Show. No reply is
// awaited, so the id is returned before the server has acted on it.
NativeWindow XcbBackend::CreateNativeWindow(const WindowDesc& desc)
{
    xcb_window_t window = xcb_generate_id(m_connection);
    // X refuses a window with a side of zero.
    int width = std::max(1, desc.width), height = std::max(1, desc.height);
    std::uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_OVERRIDE_REDIRECT |
                         XCB_CW_EVENT_MASK | XCB_CW_CURSOR;
    // X reads the values in ascending order of their mask bits, not in the order the mask is
    // written, so a new attribute must be put in at the matching place. No background pixmap keeps
    // the server from painting over the window before the program draws, north-west gravity lets
    // it keep the old contents on a resize, and a popup's override-redirect keeps the window
    // manager from placing or framing it.
    std::uint32_t values[] = {
        XCB_BACK_PIXMAP_NONE,
        0,
        XCB_GRAVITY_NORTH_WEST,
        desc.popup ? 1u : 0u,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_PROPERTY_CHANGE |
            XCB_EVENT_MASK_KEYMAP_STATE,
        CursorFor(m_cursor),
    };
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_screen->root, static_cast<std::int16_t>(desc.x),
                      static_cast<std::int16_t>(desc.y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                      mask, values);
    NativeInfo& info = m_windows[window];
    info.desc = desc;
    info.parent = m_screen->root;
    info.x = desc.x;
    info.y = desc.y;
    info.width = width;
    info.height = height;

    // What the window manager reads when the window is first shown.
    SetProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(m_wmClass.size()),
                m_wmClass.data());
    // Whose window it is, for the window manager and tools that look windows up by process.
    std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    SetProperty(window, A(kNetWmPid), XCB_ATOM_CARDINAL, 32, 1, &pid);
    SetProperty(window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(m_hostName.size()),
                m_hostName.data());
    // Announcing this protocol makes the window manager send a message when the user closes the
    // window, instead of cutting off the program's connection.
    xcb_atom_t protocols[] = {A(kWmDeleteWindow)};
    SetProperty(window, A(kWmProtocols), XCB_ATOM_ATOM, 32, 1, protocols);
    // Flags, input and initial state are given; the other six fields stay zero, and the flags mark
    // them as not set.
    std::uint32_t wmHints[9] = {kHintsInput | kHintsState, 1, kNormalState};
    SetProperty(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);
    auto normalHints = WmNormalHints(desc.x, desc.y, width, height, desc.resizable);
    SetProperty(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, normalHints.size(), normalHints.data());
    // A popup takes precedence if the description also says dialog.
    xcb_atom_t type = desc.popup ? A(kNetWmWindowTypePopupMenu)
                      : desc.dialog ? A(kNetWmWindowTypeDialog)
                                    : A(kNetWmWindowTypeNormal);
    SetProperty(window, A(kNetWmWindowType), XCB_ATOM_ATOM, 32, 1, &type);
    // An owner that has no record here is left out, so no hint names a window already destroyed.
    if (desc.owner != 0 && m_windows.count(desc.owner) != 0) {
        xcb_window_t owner = desc.owner;
        SetProperty(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    }
    if (!desc.popup) {
        auto motif = MotifWmHints(desc.decorated, desc.resizable, desc.minimizeBox, desc.maximizeBox);
        SetProperty(window, A(kMotifWmHints), A(kMotifWmHints), 32, motif.size(), motif.data());
    } else {
        // Also kept in the record, because ChangeState rewrites the whole property from this list
        // and would otherwise drop the entry.
        info.states.push_back(A(kNetWmStateSkipTaskbar));
        SetProperty(window, A(kNetWmState), XCB_ATOM_ATOM, 32, 1, info.states.data());
    }
    SetTitle(window, desc.title);
    return window;
}

// Tells the input method while the window still exists, then clears the references other calls
// would follow: the window a mouse capture goes to and the one waiting for the focus.
void XcbBackend::DestroyNativeWindow(NativeWindow window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    if (m_inputMethod != nullptr)
        m_inputMethod->Forget(window);
    xcb_destroy_window(m_connection, window);
    m_windows.erase(it);
    if (m_pointerWindow == window)
        m_pointerWindow = 0;
    if (m_focusWanted == window)
        m_focusWanted = 0;
}

void XcbBackend::StartTextInput(NativeWindow window, const RECT& caret)
{
    if (Find(window) == nullptr)
        return;
    // The search happens once, at the first request for text input; if it finds no input method,
    // later calls do not look again.
    if (!m_inputMethodSought) {
        m_inputMethodSought = true;
        if (InputMethod::Present(m_connection, m_screen->root))
            m_inputMethod = std::make_unique<InputMethod>(
                m_connection, m_screenNumber, [this](Event e) { Queue(std::move(e)); },
                [this](const xcb_key_press_event_t& key) {
                    // The top bit of the type marks an event sent by another client and is masked
                    // off before telling a press from a release.
                    TranslateKey(key, (key.response_type & 0x7F) == XCB_KEY_PRESS);
                });
        // Looking for an input method may have waited on the server, so a lost connection is
        // noticed here.
        CheckConnection();
    }
    if (m_inputMethod != nullptr)
        m_inputMethod->Focus(window, caret);
}

void XcbBackend::StopTextInput(NativeWindow window)
{
    if (m_inputMethod != nullptr)
        m_inputMethod->Unfocus(window);
}

void XcbBackend::SetTitle(NativeWindow window, const std::string& utf8)
{
    if (Find(window) == nullptr)
        return;
    // The title is written twice: in UTF-8 for window managers that know _NET_WM_NAME, and in
    // Latin-1 as WM_NAME for those that read only the older property.
    SetProperty(window, A(kNetWmName), A(kUtf8String), 8, static_cast<std::uint32_t>(utf8.size()), utf8.data());
    std::string latin1 = Latin1FromUtf8(utf8);
    SetProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(latin1.size()), latin1.data());
}

void XcbBackend::SetIcon(NativeWindow window, const std::uint32_t* argb, int width, int height)
{
    std::vector<std::uint32_t> icon = NetWmIcon(argb, width, height);
    // An icon that converts to nothing leaves the previous one in place.
    if (Find(window) == nullptr || icon.empty())
        return;
    SetProperty(window, A(kNetWmIcon), XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(icon.size()), icon.data());
}

void XcbBackend::Show(NativeWindow window, bool visible)
{
    NativeInfo* info = Find(window);
    // Asking for the state already asked for does nothing, so a repeated call neither raises the
    // window nor restarts the retries.
    if (info == nullptr || info->mapped == visible)
        return;
    info->mapped = visible;
    if (visible) {
        xcb_map_window(m_connection, window);
        info->mapRetries = 0;
        // Zero means no retry. A popup bypasses the window manager that could lose the request,
        // and a window that starts minimised is not expected to appear.
        info->mapRetryAt = info->desc.popup || info->startIconic ? 0 : m_clock.NowMs() + kMapRetryMs;
        // A menu must not take the keyboard from the window it belongs to.
        if (!info->desc.popup)
            Raise(window);
        else {
            std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        }
        return;
    }
    xcb_unmap_window(m_connection, window);
    // Withdrawing a window the window manager may have minimised takes a synthetic unmap too.
    xcb_unmap_notify_event_t unmap{};
    // A minimised window is already unmapped, so the request above produces no event for it. This
    // one, sent to the root, tells the window manager that the window is withdrawn rather than
    // still minimised.
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = m_screen->root;
    unmap.window = window;
    xcb_send_event(m_connection, 0, m_screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&unmap));
    // Cleared at once, without waiting for the server's events, so that a Focus after the next
    // Show waits until the window is really on screen.
    info->viewable = false;
    info->minimized = false;
}

// A window manager that is still starting may lose a request to show a window (openbox does, in
// the moment after it has announced itself): a window that has not appeared is shown again, a
// few times, each time after twice as long.
std::int64_t XcbBackend::RetryMaps(std::int64_t nowMs)
{
    // Returns the milliseconds until the nearest retry is due, or -1 when none is pending.
    std::int64_t next = -1;
    for (auto& [id, info] : m_windows) {
        // A window that has appeared or been hidden again drops out for good; only the next Show
        // arms it anew.
        if (info.mapRetryAt == 0 || info.viewable || !info.mapped) {
            info.mapRetryAt = 0;
            continue;
        }
        if (nowMs >= info.mapRetryAt) {
            xcb_map_window(m_connection, id);
            ++info.mapRetries;
            // Called on time for a window shown at 0 ms, this maps again at 250, 750, 1750 and
            // 3750 ms: the waits are 250 shifted by 1, 2 and 3, and the fourth retry sets 0, which
            // ends them.
            info.mapRetryAt = info.mapRetries < kMapRetries ? nowMs + (kMapRetryMs << info.mapRetries) : 0;
            if (info.mapRetryAt == 0)
                continue;
        }
        std::int64_t wait = info.mapRetryAt - nowMs;
        next = next < 0 ? wait : std::min(next, wait);
    }
    return next;
}

void XcbBackend::SetBounds(NativeWindow window, int x, int y, int width, int height)
{
    NativeInfo* info = Find(window);
    if (info == nullptr)
        return;
    width = std::max(1, width);
    height = std::max(1, height);
    // A window the user cannot resize has hints that fix its size. They are renewed before the
    // resize request, as a window manager would otherwise hold the window to the old size.
    if (!info->desc.popup && !info->desc.resizable && (width != info->width || height != info->height)) {
        auto hints = WmNormalHints(x, y, width, height, false);
        SetProperty(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
    }
    // The record takes the requested bounds straight away; the window manager may still choose
    // others.
    info->x = x;
    info->y = y;
    info->width = width;
    info->height = height;
    // Negative positions survive the cast: -10 becomes 0xFFFFFFF6, whose low 16 bits the server
    // reads as -10 again.
    std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                              static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(m_connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

// The event goes to the root, where the window manager listens through these two masks, while the
// message's window field names the window it is about.
void XcbBackend::SendToWindowManager(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(m_connection, 0, m_screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

void XcbBackend::ActivateByWindowManager(xcb_window_t window)
{
    // The time of the last event lets the window manager judge whether the request follows from
    // something the user did or would steal the focus.
    SendToWindowManager(window, A(kNetActiveWindow), {kSourceApplication, m_lastTime, 0, 0, 0});
}

void XcbBackend::Raise(NativeWindow window)
{
    NativeInfo* info = Find(window);
    if (info == nullptr)
        return;
    std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // Raising also activates, but only a mapped window that is not a popup; for others just the
    // stacking order changes.
    if (info->mapped && !info->desc.popup)
        ActivateByWindowManager(window);
}

void XcbBackend::Focus(NativeWindow window)
{
    NativeInfo* info = Find(window);
    if (info == nullptr || !info->mapped)
        return;
    // Only a window on screen can take the focus: one the window manager has yet to show gets
    // it once the server says it is there.
    if (!info->viewable || info->minimized) {
        // Only one window can wait: a later request replaces an earlier one, and giving the focus
        // directly, below, cancels it.
        m_focusWanted = window;
        return;
    }
    m_focusWanted = 0;
    // If the window later stops being viewable, the focus reverts to its parent.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
}

void XcbBackend::SendNetWmState(xcb_window_t window, bool add, xcb_atom_t first, xcb_atom_t second)
{
    // One message can carry two states, so both directions of maximising change together; a single
    // state leaves the second at XCB_ATOM_NONE.
    SendToWindowManager(window, A(kNetWmState), {add ? kStateAdd : kStateRemove, first, second, kSourceApplication, 0});
}

// A mapped window's state belongs to the window manager, which is asked to change it; before
// mapping, the window's own property says it.
void XcbBackend::ChangeState(xcb_window_t window, NativeInfo& info, bool add, xcb_atom_t first, xcb_atom_t second)
{
    if (info.mapped) {
        SendNetWmState(window, add, first, second);
        return;
    }
    // Adding a state already listed or removing one that is not changes nothing, so the list holds
    // no duplicates. The property is then written whole, even when the list is empty.
    for (xcb_atom_t atom : {first, second}) {
        if (atom == XCB_ATOM_NONE)
            continue;
        auto at = std::find(info.states.begin(), info.states.end(), atom);
        if (add && at == info.states.end())
            info.states.push_back(atom);
        else if (!add && at != info.states.end())
            info.states.erase(at);
    }
    SetProperty(window, A(kNetWmState), XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(info.states.size()),
                info.states.data());
}

void XcbBackend::SetModal(NativeWindow window, bool modal)
{
    if (NativeInfo* info = Find(window))
        ChangeState(window, *info, modal, A(kNetWmStateModal), XCB_ATOM_NONE);
}

void XcbBackend::Minimize(NativeWindow window)
{
    NativeInfo* info = Find(window);
    if (info == nullptr)
        return;
    if (!info->mapped) {
        // Replaces the hints from CreateNativeWindow, so the flags and input field are given again
        // with only the initial state changed. Mapping the window then brings it up minimised.
        std::uint32_t wmHints[9] = {kHintsInput | kHintsState, 1, kIconicState};
        SetProperty(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);
        info->startIconic = true;
        return;
    }
    SendToWindowManager(window, A(kWmChangeState), {kIconicState, 0, 0, 0, 0});
}

void XcbBackend::Maximize(NativeWindow window)
{
    if (NativeInfo* info = Find(window))
        ChangeState(window, *info, true, A(kNetWmStateMaximizedVert), A(kNetWmStateMaximizedHorz));
}

void XcbBackend::Restore(NativeWindow window)
{
    NativeInfo* info = Find(window);
    if (info == nullptr)
        return;
    // Only the minimised state is undone here, without asking to end a maximised one; a further
    // Restore, once the window is back, does that.
    if (info->minimized) {
        xcb_map_window(m_connection, window);
        ActivateByWindowManager(window);
        return;
    }
    ChangeState(window, *info, false, A(kNetWmStateMaximizedVert), A(kNetWmStateMaximizedHorz));
}

// Waits for the server's answer, so it gives the modifiers as they are now, not as of the last
// event handled. The mask also has the mouse buttons, which ModifiersOf ignores.
unsigned XcbBackend::ModifierState()
{
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_screen->root), nullptr);
    CheckConnection();
    if (reply == nullptr)
        return 0;
    unsigned mods = Keyboard::ModifiersOf(reply->mask);
    std::free(reply);
    return mods;
}

void XcbBackend::CaptureMouse(bool capture)
{
    if (!capture) {
        if (m_grabbed)
            xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        m_grabbed = false;
        return;
    }
    // The grab needs a window of this program to report to; without one under the pointer nothing
    // is captured.
    if (m_pointerWindow == 0 || Find(m_pointerWindow) == nullptr)
        return;
    // The 1 asks for owner events: over the program's own windows events are still reported to
    // those windows, and elsewhere they go to the grabbing one.
    auto cookie = xcb_grab_pointer(m_connection, 1, m_pointerWindow,
                                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                       XCB_EVENT_MASK_POINTER_MOTION,
                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    // The outcome is not waited for; without this call the unread reply would stay stored in the
    // connection. m_grabbed therefore means that a grab was asked for.
    xcb_discard_reply(m_connection, cookie.sequence);
    m_grabbed = true;
}

xcb_cursor_t XcbBackend::CursorFor(CursorShape shape)
{
    // A reference into the cache, so the cursor made below is stored as well as returned; 0 marks
    // a shape not made yet.
    xcb_cursor_t& cursor = m_cursors[static_cast<std::size_t>(shape)];
    if (cursor != 0)
        return cursor;
    if (m_cursorFont == 0) {
        m_cursorFont = xcb_generate_id(m_connection);
        xcb_open_font(m_connection, m_cursorFont, 6, "cursor");
    }
    std::uint16_t glyph = kCursorGlyphs[static_cast<std::size_t>(shape)];
    cursor = xcb_generate_id(m_connection);
    // In the cursor font each shape is followed by its mask, hence glyph + 1: shape 68 uses mask
    // 69. The colours are black on white.
    xcb_create_glyph_cursor(m_connection, cursor, m_cursorFont, m_cursorFont, glyph, glyph + 1, 0, 0, 0, 0xFFFF,
                            0xFFFF, 0xFFFF);
    return cursor;
}

void XcbBackend::SetCursor(CursorShape shape)
{
    if (shape == m_cursor)
        return;
    // Remembered as well as applied, since windows created later take their first cursor from it.
    m_cursor = shape;
    std::uint32_t cursor = CursorFor(shape);
    for (const auto& [id, info] : m_windows)
        xcb_change_window_attributes(m_connection, id, XCB_CW_CURSOR, &cursor);
}

}  // namespace backend::x11
