// The bridge's life: asking the session bus whether assistive technologies are on, connecting
// to the accessibility bus while they are, registering with its registry, and telling it what
// happens to the windows.
#include "access/bridge.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <variant>

#include "access/describe.h"
#include "access/state.h"
#include "access/text_units.h"
#include "user/accessible.h"
#include "winsys.h"

namespace a11y {

namespace {

constexpr const char* kStatusService = "org.a11y.Bus";
constexpr const char* kStatusPath = "/org/a11y/bus";
constexpr const char* kStatusInterface = "org.a11y.Status";

std::unique_ptr<Bridge> g_bridge;

// The one line on stderr a problem of the accessibility bus is worth; the program goes on.
void Report(const char* what, int error)
{
    Bridge& b = TheBridge();
    if (b.reported)
        return;
    b.reported = true;
    std::fprintf(stderr, "accessibility: %s (%s); going on without it\n", what, std::strerror(error < 0 ? -error : error));
}

void Disconnect()
{
    Bridge& b = TheBridge();
    b.atspi.reset();
    b.embedded = false;
    b.addressAsked = false;
    b.desktopBus.clear();
    b.desktopPath.clear();
    b.texts.clear();
}

// --- events

// What an event carries besides its detail: nothing (a 0), a window's name, a child, or a value.
using AnyData = std::variant<std::int32_t, std::string, HWND, double>;

int AppendData(sd_bus_message* m, sd_bus* bus, const AnyData& data)
{
    if (const auto* text = std::get_if<std::string>(&data))
        return Sd().sd_bus_message_append(m, "v", "s", text->c_str());
    if (const auto* child = std::get_if<HWND>(&data)) {
        const char* unique = nullptr;
        Sd().sd_bus_get_unique_name(bus, &unique);
        return Sd().sd_bus_message_append(m, "v", "(so)", unique != nullptr ? unique : "", PathOf(*child).c_str());
    }
    if (const auto* value = std::get_if<double>(&data))
        return Sd().sd_bus_message_append(m, "v", "d", *value);
    return Sd().sd_bus_message_append(m, "v", "i", std::get<std::int32_t>(data));
}

// An event of `source`, told to the bus once the registry holds the application.
void Emit(HWND source, const char* interface, const char* member, const char* detail, std::int32_t detail1,
          const AnyData& data, std::int32_t detail2 = 0)
{
    Bridge& b = TheBridge();
    if (!b.embedded || !b.atspi)
        return;
    sd_bus* bus = b.atspi->Get();
    sd_bus_message* m = nullptr;
    int r = Sd().sd_bus_message_new_signal(bus, &m, PathOf(source).c_str(), interface, member);
    if (r >= 0)
        r = Sd().sd_bus_message_append(m, "sii", detail, detail1, detail2);
    if (r >= 0)
        r = AppendData(m, bus, data);
    if (r >= 0)
        r = Sd().sd_bus_message_append(m, "a{sv}", 0);
    if (r >= 0)
        Sd().sd_bus_send(bus, m, nullptr);
    Sd().sd_bus_message_unref(m);
}

void StateChanged(HWND hwnd, const char* state, bool on)
{
    Emit(hwnd, "org.a11y.atspi.Event.Object", "StateChanged", state, on ? 1 : 0, 0);
}

void ActivationChanged(HWND hwnd, bool active)
{
    Emit(hwnd, "org.a11y.atspi.Event.Window", active ? "Activate" : "Deactivate", "", 0, user::WindowText(hwnd));
    StateChanged(hwnd, "active", active);
}

HWND ParentObject(HWND hwnd)
{
    return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(hwnd) : nullptr;
}

std::int32_t IndexIn(HWND parent, HWND hwnd)
{
    std::vector<HWND> children = ChildrenOf(parent);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == hwnd)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Remembers the text of `hwnd` and of every window inside it, as the bus now knows them.
void SeeTexts(HWND hwnd)
{
    if (hwnd != nullptr)
        if (std::optional<user::AccessibleText> text = Describe(hwnd).text)
            TheBridge().texts[hwnd] = {text->shown, text->caret};
    for (HWND child : ChildrenOf(hwnd))
        SeeTexts(child);
}

// Tells what changed in an edit field's text since the bus was last told: the characters
// deleted, then those inserted, found between the part that stayed at the start and the part
// that stayed at the end.
void TextChanged(HWND hwnd, const std::string& shown)
{
    std::string& before = TheBridge().texts[hwnd].shown;
    std::vector<std::size_t> was = CharStarts(before);
    std::vector<std::size_t> is = CharStarts(shown);
    std::size_t wasCount = was.size() - 1, isCount = is.size() - 1;
    auto same = [&](std::size_t i, std::size_t j) {
        return std::string_view(before).substr(was[i], was[i + 1] - was[i]) ==
               std::string_view(shown).substr(is[j], is[j + 1] - is[j]);
    };
    std::size_t head = 0;
    while (head < wasCount && head < isCount && same(head, head))
        ++head;
    std::size_t tail = 0;
    while (tail < wasCount - head && tail < isCount - head && same(wasCount - tail - 1, isCount - tail - 1))
        ++tail;
    auto at = static_cast<std::int32_t>(head);
    if (auto removed = static_cast<std::int32_t>(wasCount - head - tail); removed > 0)
        Emit(hwnd, "org.a11y.atspi.Event.Object", "TextChanged", "delete", at, Slice(before, {at, at + removed}),
             removed);
    if (auto added = static_cast<std::int32_t>(isCount - head - tail); added > 0)
        Emit(hwnd, "org.a11y.atspi.Event.Object", "TextChanged", "insert", at, Slice(shown, {at, at + added}), added);
    before = shown;
}

void ValueChanged(HWND hwnd)
{
    Described d = Describe(hwnd);
    if (d.value)
        Emit(hwnd, "org.a11y.atspi.Event.Object", "PropertyChange", "accessible-value", 0, d.value->current);
    if (d.text)
        TextChanged(hwnd, d.text->shown);
}

void CaretMoved(HWND hwnd)
{
    std::optional<user::AccessibleText> text = Describe(hwnd).text;
    if (!text)
        return;
    TextSeen& seen = TheBridge().texts[hwnd];
    if (seen.caret == text->caret)
        return;
    seen.caret = text->caret;
    Emit(hwnd, "org.a11y.atspi.Event.Object", "TextCaretMoved", "", static_cast<std::int32_t>(text->caret), 0);
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD, DWORD)
{
    Bridge& b = TheBridge();
    switch (event) {
    case EVENT_OBJECT_CREATE: {
        HWND parent = ParentObject(hwnd);
        if (parent == nullptr)
            b.topLevels.push_back(hwnd);
        Emit(parent, "org.a11y.atspi.Event.Object", "ChildrenChanged", "add", IndexIn(parent, hwnd), hwnd);
        if (b.embedded)
            SeeTexts(hwnd);
        break;
    }
    case EVENT_OBJECT_DESTROY: {
        HWND parent = ParentObject(hwnd);
        Emit(parent, "org.a11y.atspi.Event.Object", "ChildrenChanged", "remove", IndexIn(parent, hwnd), hwnd);
        if (parent == nullptr)
            std::erase(b.topLevels, hwnd);
        if (b.focus == hwnd)
            b.focus = nullptr;
        if (b.active == hwnd)
            b.active = nullptr;
        b.texts.erase(hwnd);
        break;
    }
    case EVENT_OBJECT_FOCUS:
        if (b.focus != nullptr && b.focus != hwnd && IsWindow(b.focus))
            StateChanged(b.focus, "focused", false);
        b.focus = hwnd;
        Emit(hwnd, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0);
        StateChanged(hwnd, "focused", true);
        break;
    case EVENT_SYSTEM_FOREGROUND:
        if (b.active != nullptr && b.active != hwnd && IsWindow(b.active))
            ActivationChanged(b.active, false);
        b.active = hwnd;
        if (hwnd != nullptr)
            ActivationChanged(hwnd, true);
        break;
    case EVENT_OBJECT_VALUECHANGE:
        // Asked only while someone listens: a progress bar may move with every tick.
        if (b.embedded)
            ValueChanged(hwnd);
        break;
    case EVENT_OBJECT_LOCATIONCHANGE:
        if (b.embedded && object == OBJID_CARET)
            CaretMoved(hwnd);
        break;
    default: break;
    }
}

// --- the accessibility bus

int OnEmbedded(sd_bus_message* reply, void*, sd_bus_error*)
{
    Bridge& b = TheBridge();
    if (const sd_bus_error* error = Sd().sd_bus_message_get_error(reply)) {
        Report("the registry refused the application", Sd().sd_bus_error_get_errno(error));
        TheBridge().atspi->Drop();
        return 0;
    }
    const char* bus = nullptr;
    const char* path = nullptr;
    if (Sd().sd_bus_message_read(reply, "(so)", &bus, &path) >= 0) {
        b.desktopBus = bus;
        b.desktopPath = path;
    }
    b.embedded = true;
    SeeTexts(nullptr);
    b.focus = GetFocus();
    b.active = GetActiveWindow();
    return 0;
}

// Once the connection is up (our name on the bus known), the application asks to be embedded
// in the registry's root, as every toolkit's does.
int OnAtspiMessage(sd_bus_message* m, void*, sd_bus_error*)
{
    if (!Sd().sd_bus_message_is_signal(m, "org.freedesktop.DBus.Local", "Connected"))
        return 0;
    Bridge& b = TheBridge();
    const char* unique = nullptr;
    int r = Sd().sd_bus_get_unique_name(b.atspi->Get(), &unique);
    if (r >= 0)
        r = Sd().sd_bus_call_method_async(b.atspi->Get(), nullptr, "org.a11y.atspi.Registry", kRootPath,
                                     "org.a11y.atspi.Socket", "Embed", OnEmbedded, nullptr, "(so)", unique, kRootPath);
    if (r < 0) {
        Report("could not register with the accessibility registry", r);
        b.atspi->Drop();
    }
    return 0;
}

void Connect(const char* address)
{
    Bridge& b = TheBridge();
    b.addressAsked = false;
    sd_bus* bus = nullptr;
    int r = Sd().sd_bus_new(&bus);
    if (r >= 0)
        r = Sd().sd_bus_set_address(bus, address);
    if (r >= 0)
        r = Sd().sd_bus_set_bus_client(bus, 1);
    if (r >= 0)
        r = Sd().sd_bus_set_connected_signal(bus, 1);
    if (r >= 0)
        r = Sd().sd_bus_add_filter(bus, nullptr, OnAtspiMessage, nullptr);
    if (r >= 0)
        r = AddObjects(bus);
    if (r >= 0)
        r = Sd().sd_bus_start(bus);
    if (r < 0) {
        Sd().sd_bus_unref(bus);
        Report("could not connect to the accessibility bus", r);
        return;
    }
    b.atspi = std::make_unique<Bus>(bus, [] {
        Report("the accessibility bus went away", ECONNRESET);
        Disconnect();
    });
}

int OnAddress(sd_bus_message* reply, void*, sd_bus_error*)
{
    Bridge& b = TheBridge();
    if (!b.addressAsked)
        return 0;  // no longer wanted
    const char* address = nullptr;
    if (Sd().sd_bus_message_get_error(reply) != nullptr || Sd().sd_bus_message_read(reply, "s", &address) < 0 ||
        address == nullptr || *address == '\0') {
        b.addressAsked = false;
        Report("the session bus gave no accessibility bus", ENOENT);
        return 0;
    }
    Connect(address);
    return 0;
}

// Connects while assistive technologies are on, and lets go once they are off.
void Follow()
{
    Bridge& b = TheBridge();
    bool wanted = b.enabled || b.screenReader;
    if (!wanted) {
        Disconnect();
        return;
    }
    if (b.atspi || b.addressAsked)
        return;
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        Connect(address);
        return;
    }
    b.addressAsked = true;
    int r = Sd().sd_bus_call_method_async(b.session->Get(), nullptr, kStatusService, kStatusPath, "org.a11y.Bus",
                                     "GetAddress", OnAddress, nullptr, "");
    if (r < 0) {
        b.addressAsked = false;
        Report("could not ask for the accessibility bus", r);
    }
}

// --- the session bus

// Reads org.a11y.Status's properties from a dictionary a{sv}.
int ReadStatus(sd_bus_message* m)
{
    Bridge& b = TheBridge();
    int r = Sd().sd_bus_message_enter_container(m, 'a', "{sv}");
    while (r >= 0 && (r = Sd().sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
        const char* key = nullptr;
        r = Sd().sd_bus_message_read(m, "s", &key);
        bool* flag = nullptr;
        if (r >= 0 && std::strcmp(key, "IsEnabled") == 0)
            flag = &b.enabled;
        else if (r >= 0 && std::strcmp(key, "ScreenReaderEnabled") == 0)
            flag = &b.screenReader;
        if (r >= 0 && flag != nullptr) {
            int value = 0;
            r = Sd().sd_bus_message_read(m, "v", "b", &value);
            *flag = value != 0;
        } else if (r >= 0) {
            r = Sd().sd_bus_message_skip(m, "v");
        }
        if (r >= 0)
            r = Sd().sd_bus_message_exit_container(m);
    }
    if (r >= 0)
        r = Sd().sd_bus_message_exit_container(m);
    return r;
}

int OnStatus(sd_bus_message* reply, void*, sd_bus_error*)
{
    // No accessibility service on the session bus: nothing asks for the bridge.
    if (Sd().sd_bus_message_get_error(reply) == nullptr && ReadStatus(reply) >= 0)
        Follow();
    return 0;
}

int OnStatusChanged(sd_bus_message* m, void*, sd_bus_error*)
{
    const char* interface = nullptr;
    if (Sd().sd_bus_message_read(m, "s", &interface) >= 0 && std::strcmp(interface, kStatusInterface) == 0 &&
        ReadStatus(m) >= 0)
        Follow();
    return 0;
}

// Whether there is a session bus to try, where sd-bus looks for one: named by
// DBUS_SESSION_BUS_ADDRESS, or the socket "bus" in the runtime folder. Where there is none,
// libsystemd is not even loaded.
bool SessionBusNamed()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    struct stat socket {};
    return stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

void OpenSession()
{
    Bridge& b = TheBridge();
    sd_bus* bus = nullptr;
    // No session bus (or no sd-bus to reach one) is no fault: the program has no one to tell.
    if (!SessionBusNamed() || !LoadSdBus() || Sd().sd_bus_open_user(&bus) < 0)
        return;
    int r = Sd().sd_bus_match_signal_async(bus, nullptr, nullptr, kStatusPath, "org.freedesktop.DBus.Properties",
                                      "PropertiesChanged", OnStatusChanged, nullptr, nullptr);
    if (r >= 0)
        r = Sd().sd_bus_call_method_async(bus, nullptr, kStatusService, kStatusPath, "org.freedesktop.DBus.Properties",
                                     "GetAll", OnStatus, nullptr, "s", kStatusInterface);
    if (r < 0) {
        Sd().sd_bus_flush_close_unref(bus);
        return;
    }
    b.session = std::make_unique<Bus>(bus, [] {
        Disconnect();
        TheBridge().session.reset();
    });
}

}  // namespace

void FirstWait::Serve()
{
    winsys::Backend().RemoveWatch(*this);
    OpenSession();
}

Bridge& TheBridge() { return *g_bridge; }

void Start(const std::string& name)
{
    if (g_bridge != nullptr || !winsys::IsStarted())
        return;
    g_bridge = std::make_unique<Bridge>();
    g_bridge->name = name;
    for (HWND top = GetTopWindow(nullptr); top != nullptr; top = GetWindow(top, GW_HWNDNEXT))
        g_bridge->topLevels.insert(g_bridge->topLevels.begin(), top);
    g_bridge->hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent, 0, 0,
                                     WINEVENT_INCONTEXT);
    // Served at the wait that follows the first frame, once that frame is on its way to the screen.
    winsys::AfterFirstFrame([] {
        if (g_bridge != nullptr)
            winsys::Backend().AddWatch(g_bridge->firstWait);
    });
}

void Stop()
{
    if (g_bridge == nullptr)
        return;
    if (winsys::IsStarted()) {
        UnhookWinEvent(g_bridge->hook);
        winsys::Backend().RemoveWatch(g_bridge->firstWait);
    }
    Disconnect();
    g_bridge->session.reset();
    g_bridge.reset();
}

}  // namespace a11y
