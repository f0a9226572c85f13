// The objects on the accessibility bus: the application at the root path, and each window at a
// path of its handle, answering org.a11y.atspi.Accessible, (a window) .Component, (a control
// that stands at a value) .Value and (a control a user clicks) .Action.
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "access/atspi.h"
#include "access/describe.h"
#include "access/state.h"
#include "winsys.h"

namespace a11y {

namespace {

// These numbers and the null path are AT-SPI's own and go over the bus, so they cannot be chosen
// freely. A coordinate type that is neither of the two named here is taken as relative to the
// parent window.
constexpr const char* kNullPath = "/org/a11y/atspi/null";
constexpr std::uint32_t kCoordScreen = 0;
constexpr std::uint32_t kCoordWindow = 1;
constexpr std::uint32_t kRelationLabelledBy = 2;
constexpr std::uint32_t kLayerWidget = 3;
constexpr std::uint32_t kLayerWindow = 7;

// The userdata is what the Find functions below stored for the path: a window's handle, or null
// for the application. Handlers of Accessible must therefore expect null; those of Component,
// Value and Action are reached with a window.
HWND Target(void* userdata) { return static_cast<HWND>(userdata); }

// Answers `m` with what `fill` appends to the reply.
template <typename Fill>
int Answer(sd_bus_message* m, Fill fill)
{
    // Stays null if the reply cannot be created; sd-bus accepts null in the unref below, so one
    // exit serves success and failure alike. A negative result goes back to sd-bus, which answers
    // the caller with an error.
    sd_bus_message* reply = nullptr;
    int r = Sd().sd_bus_message_new_method_return(m, &reply);
    if (r >= 0)
        r = fill(reply);
    if (r >= 0)
        r = Sd().sd_bus_send(nullptr, reply, nullptr);
    Sd().sd_bus_message_unref(reply);
    return r;
}

const char* OwnName(sd_bus* bus)
{
    // The string belongs to the connection and is not freed here. On failure an empty name goes
    // out instead of a null pointer, which the appends could not take.
    const char* unique = nullptr;
    return Sd().sd_bus_get_unique_name(bus, &unique) >= 0 && unique != nullptr ? unique : "";
}

int AppendRef(sd_bus_message* m, HWND hwnd)
{
    // A reference is the pair of bus name and object path. A null window gives the application's
    // path, which is how a top-level window comes to name the application as its parent. The path
    // is a temporary, alive until the append has returned.
    return Sd().sd_bus_message_append(m, "(so)", OwnName(Sd().sd_bus_message_get_bus(m)), PathOf(hwnd).c_str());
}

HWND ParentOf(HWND hwnd)
{
    // GetParent returns the owner of an owned popup, so the style is tested first: a dialog owned
    // by a frame counts as a child of the application, not of the frame. Null here means "the
    // application", as it does in ChildrenOf and PathOf.
    if ((GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    return GetParent(hwnd);
}

// The window's rectangle in the coordinates a client asks for.
RECT Extents(HWND hwnd, std::uint32_t coordType)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return InCoords(hwnd, r, coordType);
}

}  // namespace

RECT InCoords(HWND hwnd, RECT r, std::uint32_t coordType)
{
    // `r` comes in as screen coordinates in the window system's pixels. The origin is subtracted
    // before scaling, so both are in the same unit: with a scale of 2, a left edge at 30 in a
    // top-level window at 10 becomes (30 - 10) * 2 = 40.
    if (coordType == kCoordWindow) {
        RECT top{};
        GetWindowRect(GetAncestor(hwnd, GA_ROOT), &top);
        OffsetRect(&r, -top.left, -top.top);
    } else if (coordType != kCoordScreen) {
        // Stays all zero for a top-level window, which has no parent here, so its parent
        // coordinates equal its screen coordinates.
        RECT parent{};
        if (HWND p = ParentOf(hwnd))
            GetWindowRect(p, &parent);
        OffsetRect(&r, -parent.left, -parent.top);
    }
    int scale = winsys::Scale();
    return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

namespace {

// A point given in `coordType` as a point of the screen in the window system's pixels.
POINT ScreenPoint(HWND hwnd, std::int32_t x, std::int32_t y, std::uint32_t coordType)
{
    // The reverse of InCoords: divide first, then add the origin. With a scale of 2, x = 40 in a
    // top-level window at 10 gives 40 / 2 + 10 = 30. The scale is a divisor here and must not be
    // 0.
    int scale = winsys::Scale();
    POINT p{x / scale, y / scale};
    if (coordType == kCoordScreen)
        return p;
    // ParentOf is null for a top-level window; the zero rectangle then leaves the point as it is,
    // matching InCoords.
    HWND base = coordType == kCoordWindow ? GetAncestor(hwnd, GA_ROOT) : ParentOf(hwnd);
    RECT r{};
    if (base != nullptr)
        GetWindowRect(base, &r);
    return {p.x + r.left, p.y + r.top};
}

// --- org.a11y.atspi.Accessible

int GetName(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    // The application's name is the one held by the bridge; a window is described anew at each
    // request, so a changed caption shows at the next one. The temporary string lives until the
    // append returns.
    return Sd().sd_bus_message_append(reply, "s", hwnd == nullptr ? TheBridge().name.c_str() : Describe(hwnd).name.c_str());
}

int GetEmpty(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "s", "");
}

int GetParentProperty(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                      sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    if (hwnd == nullptr) {
        // The application's parent is the desktop, an object in another process, so its address
        // comes from the bridge's state. While that is still empty the null reference is answered,
        // since an empty string is no valid object path.
        const Bridge& b = TheBridge();
        bool known = !b.desktopBus.empty();
        return Sd().sd_bus_message_append(reply, "(so)", known ? b.desktopBus.c_str() : "",
                                     known ? b.desktopPath.c_str() : kNullPath);
    }
    return AppendRef(reply, ParentOf(hwnd));
}

int GetChildCount(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                  sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "i", static_cast<std::int32_t>(ChildrenOf(Target(userdata)).size()));
}

int GetChildAtIndex(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t index = 0;
    // A successful read returns a positive number, so the test is for less than zero, here and in
    // the other handlers.
    if (int r = Sd().sd_bus_message_read(m, "i", &index); r < 0)
        return r;
    std::vector<HWND> children = ChildrenOf(Target(userdata));
    return Answer(m, [&](sd_bus_message* reply) {
        // The sign is tested before the cast, which would turn -1 into a huge index. An index out
        // of range is answered with the null reference, not with an error, so a client whose child
        // count is out of date still gets a reply.
        if (index >= 0 && static_cast<std::size_t>(index) < children.size())
            return AppendRef(reply, children[static_cast<std::size_t>(index)]);
        return Sd().sd_bus_message_append(reply, "(so)", "", kNullPath);
    });
}

int GetChildren(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    return Answer(m, [userdata](sd_bus_message* reply) {
        // After a failed append the loop goes on without writing, and the first error is what
        // comes out. The array is closed only if all went well; a childless window sends an empty
        // array.
        int r = Sd().sd_bus_message_open_container(reply, 'a', "(so)");
        for (HWND child : ChildrenOf(Target(userdata)))
            if (r >= 0)
                r = AppendRef(reply, child);
        return r >= 0 ? Sd().sd_bus_message_close_container(reply) : r;
    });
}

int GetIndexInParent(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    // Stays -1 for the application, and for a window that is not in its parent's list. For a
    // top-level window ParentOf gives null, so the list searched is that of the bridge's top-level
    // windows, the same one GetChildAtIndex counts through.
    std::int32_t index = -1;
    if (hwnd != nullptr) {
        std::vector<HWND> siblings = ChildrenOf(ParentOf(hwnd));
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i] == hwnd)
                index = static_cast<std::int32_t>(i);
    }
    return Sd().sd_bus_reply_method_return(m, "i", index);
}

int GetRelationSet(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    // Described before the reply is begun. The label is set just for a control that had no name of
    // its own, so other windows answer with an empty set.
    HWND label = hwnd != nullptr ? Describe(hwnd).labelledBy : nullptr;
    return Answer(m, [label](sd_bus_message* reply) {
        // The nesting follows the signature: an array of structs, each holding a relation type and
        // an array of targets. Containers close from the inside out: first the targets, then the
        // struct, then the outer array. Each step runs only if the one before it succeeded.
        int r = Sd().sd_bus_message_open_container(reply, 'a', "(ua(so))");
        if (r >= 0 && label != nullptr) {
            r = Sd().sd_bus_message_open_container(reply, 'r', "ua(so)");
            if (r >= 0)
                r = Sd().sd_bus_message_append(reply, "u", kRelationLabelledBy);
            if (r >= 0)
                r = Sd().sd_bus_message_open_container(reply, 'a', "(so)");
            if (r >= 0)
                r = AppendRef(reply, label);
            if (r >= 0)
                r = Sd().sd_bus_message_close_container(reply);
            if (r >= 0)
                r = Sd().sd_bus_message_close_container(reply);
        }
        return r >= 0 ? Sd().sd_bus_message_close_container(reply) : r;
    });
}

int GetRole(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    // No window stands behind the application, so its role is given here and Describe is not
    // called with null.
    return Sd().sd_bus_reply_method_return(m, "u", hwnd == nullptr ? kAtspiRoleApplication : AtspiRole(Describe(hwnd).role));
}

int GetRoleName(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    return Sd().sd_bus_reply_method_return(m, "s", hwnd == nullptr ? "application" : AtspiRoleName(Describe(hwnd).role));
}

int GetState(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    // The state set travels as two 32-bit words, which is why the reply states an array length of
    // 2. The application reports no states: both words stay 0.
    std::array<std::uint32_t, 2> bits{};
    if (hwnd != nullptr)
        bits = AtspiStates(hwnd, Describe(hwnd));
    return Sd().sd_bus_reply_method_return(m, "au", 2, bits[0], bits[1]);
}

int GetAttributes(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    char className[64] = {};
    if (hwnd != nullptr)
        GetClassNameA(hwnd, className, sizeof className);
    // Covers the application and a class name that could not be read. The number after the
    // signature counts dictionary entries, not strings: 2 entries below stand for four strings.
    if (className[0] == '\0')
        return Sd().sd_bus_reply_method_return(m, "a{ss}", 1, "toolkit", "winsys");
    return Sd().sd_bus_reply_method_return(m, "a{ss}", 2, "toolkit", "winsys", "class", className);
}

int GetApplication(sd_bus_message* m, void*, sd_bus_error*)
{
    return Sd().sd_bus_reply_method_return(m, "(so)", OwnName(Sd().sd_bus_message_get_bus(m)), kRootPath);
}

int GetInterfaces(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    if (hwnd == nullptr)
        return Sd().sd_bus_reply_method_return(m, "as", 2, "org.a11y.atspi.Accessible", "org.a11y.atspi.Application");
    // The list must agree with the Find functions, which decide by the same `value` and `action`
    // whether the path answers to an interface. A change to one side needs the same change on the
    // other, or clients are promised an interface whose calls fail.
    Described d = Describe(hwnd);
    return Answer(m, [&d](sd_bus_message* reply) {
        int r = Sd().sd_bus_message_open_container(reply, 'a', "s");
        if (r >= 0)
            r = Sd().sd_bus_message_append(reply, "ss", "org.a11y.atspi.Accessible", "org.a11y.atspi.Component");
        if (r >= 0 && d.value)
            r = Sd().sd_bus_message_append(reply, "s", "org.a11y.atspi.Value");
        if (r >= 0 && d.action != user::AccessibleAction::None)
            r = Sd().sd_bus_message_append(reply, "s", "org.a11y.atspi.Action");
        if (r >= 0 && d.text)
            r = Sd().sd_bus_message_append(reply, "ss", "org.a11y.atspi.Text", "org.a11y.atspi.EditableText");
        return r >= 0 ? Sd().sd_bus_message_close_container(reply) : r;
    });
}

// The strings are D-Bus signatures, arguments first, then results; each handler must read and
// append exactly those types, so a change here goes together with one in the handler. sd-bus keeps
// a pointer to the table and does not copy it, so it has to outlive the connection, as must the
// three tables further down.
const sd_bus_vtable kAccessible[] = {
    A11Y_VTABLE_START,
    SD_BUS_PROPERTY("Name", "s", GetName, 0, 0),
    SD_BUS_PROPERTY("Description", "s", GetEmpty, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", GetParentProperty, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", GetChildCount, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", GetEmpty, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", GetEmpty, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", GetChildAtIndex, 0),
    SD_BUS_METHOD("GetChildren", "", "a(so)", GetChildren, 0),
    SD_BUS_METHOD("GetIndexInParent", "", "i", GetIndexInParent, 0),
    SD_BUS_METHOD("GetRelationSet", "", "a(ua(so))", GetRelationSet, 0),
    SD_BUS_METHOD("GetRole", "", "u", GetRole, 0),
    SD_BUS_METHOD("GetRoleName", "", "s", GetRoleName, 0),
    SD_BUS_METHOD("GetLocalizedRoleName", "", "s", GetRoleName, 0),
    SD_BUS_METHOD("GetState", "", "au", GetState, 0),
    SD_BUS_METHOD("GetAttributes", "", "a{ss}", GetAttributes, 0),
    SD_BUS_METHOD("GetApplication", "", "(so)", GetApplication, 0),
    SD_BUS_METHOD("GetInterfaces", "", "as", GetInterfaces, 0),
    SD_BUS_VTABLE_END,
};

// --- org.a11y.atspi.Component

int Contains(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t x = 0, y = 0;
    std::uint32_t coordType = 0;
    if (int r = Sd().sd_bus_message_read(m, "iiu", &x, &y, &coordType); r < 0)
        return r;
    HWND hwnd = Target(userdata);
    RECT r{};
    GetWindowRect(hwnd, &r);
    // PtInRect leaves out the right and bottom edges: a window from 10 to 30 holds x = 29 but not
    // x = 30. Both the rectangle and the converted point are in unscaled screen pixels.
    return Sd().sd_bus_reply_method_return(m, "b", PtInRect(&r, ScreenPoint(hwnd, x, y, coordType)) ? 1 : 0);
}

// The deepest shown window under `hwnd` that holds `p` (screen, the window system's pixels).
HWND DeepestAt(HWND hwnd, POINT p)
{
    // GetWindow lists children from the top of the stacking order down, so where two overlap the
    // upper one is taken. Once a child holds the point the search stays inside it and does not
    // return to its siblings; if none does, `hwnd` itself is the answer.
    for (HWND child : ChildrenOf(hwnd)) {
        RECT r{};
        GetWindowRect(child, &r);
        if (IsWindowVisible(child) && PtInRect(&r, p))
            return DeepestAt(child, p);
    }
    return hwnd;
}

int GetAccessibleAtPoint(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t x = 0, y = 0;
    std::uint32_t coordType = 0;
    if (int r = Sd().sd_bus_message_read(m, "iiu", &x, &y, &coordType); r < 0)
        return r;
    HWND hwnd = Target(userdata);
    POINT p = ScreenPoint(hwnd, x, y, coordType);
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The window's own rectangle is tested first, because DeepestAt returns the window it was
    // given when no child matches, whether or not the point lies in it.
    HWND found = PtInRect(&r, p) ? DeepestAt(hwnd, p) : nullptr;
    if (found == hwnd)
        found = nullptr;  // only what lies inside it
    if (found == nullptr)
        return Sd().sd_bus_reply_method_return(m, "(so)", "", kNullPath);
    return Sd().sd_bus_reply_method_return(m, "(so)", OwnName(Sd().sd_bus_message_get_bus(m)), PathOf(found).c_str());
}

int GetExtents(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::uint32_t coordType = 0;
    if (int r = Sd().sd_bus_message_read(m, "u", &coordType); r < 0)
        return r;
    RECT r = Extents(Target(userdata), coordType);
    // The reply is a position and a size, not two corners: edges 10, 20, 110, 50 go out as 10, 20,
    // 100, 30.
    return Sd().sd_bus_reply_method_return(m, "(iiii)", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int GetPosition(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::uint32_t coordType = 0;
    if (int r = Sd().sd_bus_message_read(m, "u", &coordType); r < 0)
        return r;
    RECT r = Extents(Target(userdata), coordType);
    // "ii" is two separate results, whereas GetExtents returns one struct of four; the brackets in
    // the signature make the difference.
    return Sd().sd_bus_reply_method_return(m, "ii", r.left, r.top);
}

int GetSize(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    // Any coordinate type would do, since the offset cancels out in the subtraction. Going through
    // Extents brings the size to the same scale as the other answers.
    RECT r = Extents(Target(userdata), kCoordScreen);
    return Sd().sd_bus_reply_method_return(m, "ii", r.right - r.left, r.bottom - r.top);
}

int GetLayer(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    // Uses ParentOf and not GetParent, so an owned dialog is still in the window layer.
    return Sd().sd_bus_reply_method_return(m, "u", ParentOf(Target(userdata)) == nullptr ? kLayerWindow : kLayerWidget);
}

int GetMdiZOrder(sd_bus_message* m, void*, sd_bus_error*) { return Sd().sd_bus_reply_method_return(m, "n", std::int16_t{-1}); }

int GrabFocus(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    SetFocus(hwnd);
    // SetFocus returns the window that had the focus before, which may be null even on success, so
    // the outcome is read back with GetFocus. A control that refuses the focus or hands it on is
    // thus reported as 0.
    return Sd().sd_bus_reply_method_return(m, "b", GetFocus() == hwnd ? 1 : 0);
}

int GetAlpha(sd_bus_message* m, void*, sd_bus_error*) { return Sd().sd_bus_reply_method_return(m, "d", 1.0); }

const sd_bus_vtable kComponent[] = {
    A11Y_VTABLE_START,
    SD_BUS_METHOD("Contains", "iiu", "b", Contains, 0),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", GetAccessibleAtPoint, 0),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", GetExtents, 0),
    SD_BUS_METHOD("GetPosition", "u", "ii", GetPosition, 0),
    SD_BUS_METHOD("GetSize", "", "ii", GetSize, 0),
    SD_BUS_METHOD("GetLayer", "", "u", GetLayer, 0),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", GetMdiZOrder, 0),
    SD_BUS_METHOD("GrabFocus", "", "b", GrabFocus, 0),
    SD_BUS_METHOD("GetAlpha", "", "d", GetAlpha, 0),
    SD_BUS_VTABLE_END,
};

// --- org.a11y.atspi.Value

// The value the control says it stands at; a control that says none is not found as a Value.
user::AccessibleValue ValueOf(void* userdata)
{
    // FindValue has already asked the control to find this object, and this asks it again. The
    // default covers a control that no longer states a value the second time.
    return Describe(Target(userdata)).value.value_or(user::AccessibleValue{});
}

int GetCurrentValue(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                    sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "d", ValueOf(userdata).current);
}

int SetCurrentValue(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
                    sd_bus_error* error)
{
    // The control is handed the address of this local, so the message has to be sent: a posted one
    // would be handled after the variable is gone.
    double wanted = 0;
    if (int r = Sd().sd_bus_message_read(value, "d", &wanted); r < 0)
        return r;
    // A control that does not handle the message does not return TRUE, so the client gets an error
    // instead of a silent success. No limits are checked here; the number reaches the control as
    // the client gave it.
    if (SendMessageA(Target(userdata), WM_GETOBJECT, reinterpret_cast<WPARAM>(&wanted), user::OBJID_SETVALUE) != TRUE)
        return Sd().sd_bus_error_set_const(error, "org.freedesktop.DBus.Error.PropertyReadOnly",
                                           "This control's value is not set from outside");
    return 0;
}

int GetMinimumValue(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                    sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "d", ValueOf(userdata).minimum);
}

int GetMaximumValue(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                    sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "d", ValueOf(userdata).maximum);
}

int GetMinimumIncrement(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                        sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "d", ValueOf(userdata).increment);
}

// The value as the control would read it: the positions are whole numbers.
int GetValueText(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                 sd_bus_error*)
{
    char text[32];
    // Rounds to the nearest whole number, so 41.6 reads "42". snprintf cuts off what does not fit
    // in the buffer and still ends the string.
    std::snprintf(text, sizeof text, "%.0f", ValueOf(userdata).current);
    return Sd().sd_bus_message_append(reply, "s", text);
}

// CurrentValue is the one writable entry. The change flags are 0, so sd-bus does not advertise
// change signals for these properties.
const sd_bus_vtable kValue[] = {
    A11Y_VTABLE_START,
    SD_BUS_WRITABLE_PROPERTY("CurrentValue", "d", GetCurrentValue, SetCurrentValue, 0, 0),
    SD_BUS_PROPERTY("MinimumValue", "d", GetMinimumValue, 0, 0),
    SD_BUS_PROPERTY("MaximumValue", "d", GetMaximumValue, 0, 0),
    SD_BUS_PROPERTY("MinimumIncrement", "d", GetMinimumIncrement, 0, 0),
    SD_BUS_PROPERTY("Text", "s", GetValueText, 0, 0),
    SD_BUS_VTABLE_END,
};

// --- org.a11y.atspi.Action

// The one action of a control that has one, as the bus names and describes it.
struct ActionRow {
    // Both point to string literals in ActionOf, so a row can be copied and returned without
    // owning anything.
    const char* name;
    const char* description;
};

ActionRow ActionOf(user::AccessibleAction action)
{
    // Without a default case, a compiler that checks switches over enumerations can point here
    // when an action is added. Empty strings, not null, are returned for no action, because the
    // callers append them as they are.
    switch (action) {
    case user::AccessibleAction::Click: return {"click", "Clicks the button"};
    case user::AccessibleAction::None: break;
    }
    return {"", ""};
}

// The key that works the control from its dialog or window: Alt with the letter its caption
// underlines ("&Open": "<Alt>o"), or nothing.
std::string KeyBinding(HWND hwnd)
{
    std::string caption = user::WindowText(hwnd);
    // Stops one short of the end, so caption[i + 1] exists and a lone "&" at the very end is
    // ignored.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for bytes outside ASCII.
        if (caption[i + 1] != '&')
            return std::string("<Alt>") + static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
        // "&&" shows a plain ampersand, so both characters are passed over. In "Save && &Quit" the
        // pair at 5 and 6 is skipped, and the "&" at 8 gives "<Alt>q".
        ++i;
    }
    return "";
}

int GetNActions(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    // A constant is enough: FindAction does not offer this interface for a control without an
    // action.
    return Sd().sd_bus_message_append(reply, "i", std::int32_t{1});
}

// Reads the index of the action asked about; only the first is.
int ReadAction(sd_bus_message* m, sd_bus_error* error)
{
    std::int32_t index = 0;
    if (int r = Sd().sd_bus_message_read(m, "i", &index); r < 0)
        return r;
    // Setting the error also yields a negative number, so the callers return at once and sd-bus
    // sends this error as the reply.
    if (index != 0)
        return Sd().sd_bus_error_set_const(error, "org.freedesktop.DBus.Error.InvalidArgs", "No such action");
    return 0;
}

int GetActionName(sd_bus_message* m, void* userdata, sd_bus_error* error)
{
    if (int r = ReadAction(m, error); r < 0)
        return r;
    // Also serves GetLocalizedName, so both give the same untranslated name.
    return Sd().sd_bus_reply_method_return(m, "s", ActionOf(Describe(Target(userdata)).action).name);
}

int GetActionDescription(sd_bus_message* m, void* userdata, sd_bus_error* error)
{
    if (int r = ReadAction(m, error); r < 0)
        return r;
    return Sd().sd_bus_reply_method_return(m, "s", ActionOf(Describe(Target(userdata)).action).description);
}

int GetKeyBinding(sd_bus_message* m, void* userdata, sd_bus_error* error)
{
    if (int r = ReadAction(m, error); r < 0)
        return r;
    return Sd().sd_bus_reply_method_return(m, "s", KeyBinding(Target(userdata)).c_str());
}

int GetActions(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    HWND hwnd = Target(userdata);
    ActionRow row = ActionOf(Describe(hwnd).action);
    // The 1 is the array's length, followed by the three strings of its single struct. The
    // temporary from KeyBinding lives until the reply has been built and sent.
    return Sd().sd_bus_reply_method_return(m, "a(sss)", 1, row.name, row.description, KeyBinding(hwnd).c_str());
}

// The click is posted, not sent: what it does (a dialog's nested loop, say) runs from the
// message loop once the answer is on its way, not inside the bus's processing.
int DoAction(sd_bus_message* m, void* userdata, sd_bus_error* error)
{
    if (int r = ReadAction(m, error); r < 0)
        return r;
    // The result tells whether the click was queued, not what came of it.
    return Sd().sd_bus_reply_method_return(m, "b", PostMessageA(Target(userdata), BM_CLICK, 0, 0) ? 1 : 0);
}

const sd_bus_vtable kAction[] = {
    A11Y_VTABLE_START,
    SD_BUS_PROPERTY("NActions", "i", GetNActions, 0, 0),
    SD_BUS_METHOD("GetDescription", "i", "s", GetActionDescription, 0),
    SD_BUS_METHOD("GetName", "i", "s", GetActionName, 0),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", GetActionName, 0),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", GetKeyBinding, 0),
    SD_BUS_METHOD("GetActions", "", "a(sss)", GetActions, 0),
    SD_BUS_METHOD("DoAction", "i", "b", DoAction, 0),
    SD_BUS_VTABLE_END,
};

// --- org.a11y.atspi.Application

int GetToolkitName(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "s", "winsys");
}

int GetVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "s", "1.0");
}

int GetAtspiVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "s", "2.1");
}

int GetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "i", TheBridge().id);
}

int SetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void*, sd_bus_error*)
{
    // Writes straight into the bridge's state, where GetId finds it. The result of the read is
    // returned, so a failed read is reported to the client.
    return Sd().sd_bus_message_read(value, "i", &TheBridge().id);
}

int GetLocale(sd_bus_message* m, void*, sd_bus_error*)
{
    const char* locale = std::getenv("LANG");
    // The category passed by the caller is not read: LANG answers for whichever one is asked.
    return Sd().sd_bus_reply_method_return(m, "s", locale != nullptr ? locale : "C");
}

// The properties marked constant may be cached by clients, so their getters must keep giving the
// same answer while the connection lasts. Id is left unmarked because it can be written.
const sd_bus_vtable kApplication[] = {
    A11Y_VTABLE_START,
    SD_BUS_PROPERTY("ToolkitName", "s", GetToolkitName, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Version", "s", GetVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AtspiVersion", "s", GetAtspiVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", GetId, SetId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", GetLocale, 0),
    SD_BUS_VTABLE_END,
};

// Which object a path names, for each interface: every object is Accessible, the application
// alone an Application, a window alone a Component, a control that stands at a value a Value, and
// one a user clicks an Action.
int FindAccessible(sd_bus*, const char* path, const char*, void*, void** found, sd_bus_error*)
{
    HWND hwnd = nullptr;
    // Returning 0 tells sd-bus that there is no such object. For the application the result is 1
    // with a null `found`, so success shows in the return value and not in the pointer.
    if (!WindowOf(path, hwnd))
        return 0;
    *found = hwnd;
    return 1;
}

int FindApplication(sd_bus*, const char* path, const char*, void*, void** found, sd_bus_error*)
{
    // The table is registered as a fallback for the whole subtree, so the windows' paths come here
    // too and have to be turned away.
    if (std::strcmp(path, kRootPath) != 0)
        return 0;
    *found = nullptr;
    return 1;
}

int FindComponent(sd_bus*, const char* path, const char*, void*, void** found, sd_bus_error*)
{
    return FindAnswering(path, found, [](HWND) { return true; });
}

int FindValue(sd_bus*, const char* path, const char*, void*, void** found, sd_bus_error*)
{
    // Asks the control itself on each request, so the interface comes and goes with what the
    // control says. The lambda captures nothing, which lets it convert to the plain function
    // pointer FindAnswering takes.
    return FindAnswering(path, found, [](HWND hwnd) { return Describe(hwnd).value.has_value(); });
}

int FindAction(sd_bus*, const char* path, const char*, void*, void** found, sd_bus_error*)
{
    return FindAnswering(path, found, [](HWND hwnd) { return Describe(hwnd).action != user::AccessibleAction::None; });
}

}  // namespace

std::string PathOf(HWND hwnd)
{
    if (hwnd == nullptr)
        return kRootPath;
    // Room for the prefix, a slash, up to 16 hexadecimal digits on a 64-bit machine and the end
    // mark. A handle of 0x5c gives the prefix followed by "/5c"; WindowOf reads the same form
    // back, so the two must change together.
    char path[80];
    std::snprintf(path, sizeof path, "%s/%" PRIxPTR, kObjectPrefix, reinterpret_cast<std::uintptr_t>(hwnd));
    return path;
}

bool WindowOf(const char* path, HWND& hwnd)
{
    if (std::strcmp(path, kRootPath) == 0) {
        hwnd = nullptr;
        return true;
    }
    std::size_t prefix = std::strlen(kObjectPrefix);
    // The order of the tests keeps the reads inside the string: path[prefix] is looked at only
    // once the prefix has matched, and the character after it only once a slash is there. The last
    // test turns away a path with no digits.
    if (std::strncmp(path, kObjectPrefix, prefix) != 0 || path[prefix] != '/' || path[prefix + 1] == '\0')
        return false;
    char* end = nullptr;
    std::uintmax_t value = std::strtoumax(path + prefix + 1, &end, 16);
    // The digits must run to the end of the path: "5c" passes, while "5c/x" stops at the slash and
    // is refused.
    if (*end != '\0')
        return false;
    hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
    // The path comes from a client and may name a window since destroyed, so the handle is checked
    // before use. `hwnd` is set even when the result is false, so callers must test the result
    // first. A path ending in "/0" fails here, which leaves null with true to mean the application
    // alone.
    return IsWindow(hwnd) != FALSE;
}

int FindAnswering(const char* path, void** found, bool (*answers)(HWND))
{
    HWND hwnd = nullptr;
    // WindowOf accepts the root path with a null handle; the second test drops it, so `answers` is
    // called with an existing window and the handlers behind it need no null check.
    if (!WindowOf(path, hwnd) || hwnd == nullptr || !answers(hwnd))
        return 0;
    *found = hwnd;
    return 1;
}

std::vector<HWND> ChildrenOf(HWND hwnd)
{
    std::vector<HWND> children;
    if (hwnd == nullptr) {
        // The bridge's list may still hold windows that are gone; they are left out, so indexes
        // count only living ones. Their order in that list is the order of the application's
        // children.
        for (HWND top : TheBridge().topLevels)
            if (IsWindow(top))
                children.push_back(top);
        return children;
    }
    // Hidden children are included, so indexes do not shift when a control is shown or hidden;
    // DeepestAt does its own test for visibility. The handles are copied out first, so a caller
    // can send messages to them without walking the live sibling chain.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

int AddObjects(sd_bus* bus)
{
    // No slot is asked for, so each registration lasts as long as the connection and needs no
    // removal. The chain stops at the first failure and returns that error; tables added before it
    // stay on the bus. The null userdata is replaced by what the Find function stores.
    int r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.Accessible", kAccessible,
                                       FindAccessible, nullptr);
    if (r >= 0)
        r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.Component", kComponent,
                                       FindComponent, nullptr);
    if (r >= 0)
        r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.Value", kValue, FindValue,
                                            nullptr);
    if (r >= 0)
        r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.Action", kAction, FindAction,
                                            nullptr);
    if (r >= 0)
        r = AddTextObjects(bus);
    if (r >= 0)
        r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.Application", kApplication,
                                       FindApplication, nullptr);
    return r;
}

}  // namespace a11y
