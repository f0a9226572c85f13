/*
 * Lets an input method compose text for the program's X11 windows, speaking XIM through
 * libxcb-imdkit, which is loaded at run time. Present has to return true before an InputMethod is
 * made. Focus asks for a context per window, and the answer arrives later in a callback; until
 * then keys are not forwarded. Events go through Filter, and key presses through Forward, after
 * which the input method either hands the key back or sends composed or finished text, passed on
 * as Preedit and Commit events. The contexts, the focused window and the queue of unanswered
 * requests tie calls and callbacks together.
 */
#include "backend/x11/input_method.h"

#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imclient.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/utf8.h"

namespace backend::x11 {

// The library is loaded the first time an input method is looked for, so that a program
// that never types into a field (and every program's start) goes without it.
struct Imdkit {
    // Each pointer takes its type from the library's header, so a call through it is checked like
    // a direct one.
    decltype(&xcb_compound_text_init) compound_text_init = nullptr;
    decltype(&xcb_compound_text_to_utf8) compound_text_to_utf8 = nullptr;
    decltype(&xcb_xim_close) xim_close = nullptr;
    decltype(&xcb_xim_create) xim_create = nullptr;
    decltype(&xcb_xim_create_ic) xim_create_ic = nullptr;
    decltype(&xcb_xim_create_nested_list) xim_create_nested_list = nullptr;
    decltype(&xcb_xim_destroy) xim_destroy = nullptr;
    decltype(&xcb_xim_destroy_ic) xim_destroy_ic = nullptr;
    decltype(&xcb_xim_ext_move) xim_ext_move = nullptr;
    decltype(&xcb_xim_filter_event) xim_filter_event = nullptr;
    decltype(&xcb_xim_forward_event) xim_forward_event = nullptr;
    decltype(&xcb_xim_get_encoding) xim_get_encoding = nullptr;
    decltype(&xcb_xim_open) xim_open = nullptr;
    decltype(&xcb_xim_reset_ic) xim_reset_ic = nullptr;
    decltype(&xcb_xim_set_ic_focus) xim_set_ic_focus = nullptr;
    decltype(&xcb_xim_set_ic_values) xim_set_ic_values = nullptr;
    decltype(&xcb_xim_set_im_callback) xim_set_im_callback = nullptr;
    decltype(&xcb_xim_set_use_utf8_string) xim_set_use_utf8_string = nullptr;
    decltype(&xcb_xim_support_extension) xim_support_extension = nullptr;
    decltype(&xcb_xim_unset_ic_focus) xim_unset_ic_focus = nullptr;

    // The library is tried once. A failure is remembered as well: later calls return null without
    // looking for it again.
    static const Imdkit* Get()
    {
        static const Imdkit* loaded = Open();
        return loaded;
    }

private:
    template <typename F> static bool Load(void* library, const char* name, F& function)
    {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }

    static const Imdkit* Open()
    {
        void* library = dlopen("libxcb-imdkit.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return nullptr;
        // Static, so the pointer handed out stays good until the program ends. The library is
        // likewise left open on success.
        static Imdkit f;
        bool complete = Load(library, "xcb_compound_text_init", f.compound_text_init) &&
                        Load(library, "xcb_compound_text_to_utf8", f.compound_text_to_utf8) &&
                        Load(library, "xcb_xim_close", f.xim_close) &&
                        Load(library, "xcb_xim_create", f.xim_create) &&
                        Load(library, "xcb_xim_create_ic", f.xim_create_ic) &&
                        Load(library, "xcb_xim_create_nested_list", f.xim_create_nested_list) &&
                        Load(library, "xcb_xim_destroy", f.xim_destroy) &&
                        Load(library, "xcb_xim_destroy_ic", f.xim_destroy_ic) &&
                        Load(library, "xcb_xim_ext_move", f.xim_ext_move) &&
                        Load(library, "xcb_xim_filter_event", f.xim_filter_event) &&
                        Load(library, "xcb_xim_forward_event", f.xim_forward_event) &&
                        Load(library, "xcb_xim_get_encoding", f.xim_get_encoding) &&
                        Load(library, "xcb_xim_open", f.xim_open) &&
                        Load(library, "xcb_xim_reset_ic", f.xim_reset_ic) &&
                        Load(library, "xcb_xim_set_ic_focus", f.xim_set_ic_focus) &&
                        Load(library, "xcb_xim_set_ic_values", f.xim_set_ic_values) &&
                        Load(library, "xcb_xim_set_im_callback", f.xim_set_im_callback) &&
                        Load(library, "xcb_xim_set_use_utf8_string", f.xim_set_use_utf8_string) &&
                        Load(library, "xcb_xim_support_extension", f.xim_support_extension) &&
                        Load(library, "xcb_xim_unset_ic_focus", f.xim_unset_ic_focus);
        // A table with gaps is never handed out, so callers need no check of single functions. An
        // older library lacking just one of them counts as no library.
        if (!complete) {
            dlclose(library);
            return nullptr;
        }
        return &f;
    }
};

namespace {

// The input method's name in XMODIFIERS ("@im=fcitx"), empty when it names none.
std::string NamedInputMethod()
{
    const char* modifiers = std::getenv("XMODIFIERS");
    if (modifiers == nullptr)
        return {};
    std::string_view text(modifiers);
    std::size_t at = text.find("@im=");
    if (at == std::string_view::npos)
        return {};
    // The name runs to the next '@' or to the end: "@im=fcitx@x=1" becomes "fcitx@x=1" here and
    // "fcitx" below. With no further '@' the search gives npos, and substr takes all the rest.
    text.remove_prefix(at + 4);
    return std::string(text.substr(0, text.find('@')));
}

// Asks the X server whether the root window's list of input method servers has an entry. Each of
// the two requests waits for its reply.
bool RootListsServers(xcb_connection_t* connection, xcb_window_t root)
{
    constexpr std::string_view kServers = "XIM_SERVERS";
    // The 1 asks for the atom only if it exists already. If it does not, no server can have
    // registered under it, and none is created by asking.
    auto atomCookie = xcb_intern_atom(connection, 1, kServers.size(), kServers.data());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE)
        return false;
    // One unit of four bytes is enough, as only whether the list is empty matters.
    auto cookie = xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_ATOM, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    return reply != nullptr && xcb_get_property_value_length(reply.get()) > 0;
}

InputMethod& Self(void* self) { return *static_cast<InputMethod*>(self); }

}  // namespace

bool InputMethod::Present(xcb_connection_t* connection, xcb_window_t root)
{
    std::string name = NamedInputMethod();
    // A name in XMODIFIERS is believed without looking whether its server runs; "none" switches
    // input methods off. The root window is asked only when no name is given.
    bool present = name.empty() ? RootListsServers(connection, root) : name != "none";
    // The library is loaded last, and only if there is an input method to use it for.
    return present && Imdkit::Get() != nullptr;
}

// Needs Present to have returned true, as m_lib is used without a check for null.
InputMethod::InputMethod(xcb_connection_t* connection, int screenNumber, EventSink events, KeySink keys)
    : m_lib(Imdkit::Get()), m_events(std::move(events)), m_keys(std::move(keys))
{
    m_lib->compound_text_init();
    // Null: the library takes the name from XMODIFIERS, or the first server the root lists.
    m_im = m_lib->xim_create(connection, screenNumber, nullptr);
    if (m_im == nullptr)
        return;
    xcb_xim_im_callback callbacks{};
    callbacks.forward_event = OnForward;
    callbacks.commit_string = OnCommit;
    callbacks.preedit_draw = OnPreeditDraw;
    callbacks.preedit_done = OnPreeditDone;
    callbacks.disconnected = OnDisconnected;
    m_lib->xim_set_im_callback(m_im, &callbacks, this);
    m_lib->xim_set_use_utf8_string(m_im, true);
    // Only starts the connection: m_open stays false until OnOpen runs. The true asks the library
    // to connect again by itself after a loss.
    m_lib->xim_open(m_im, OnOpen, true, this);
}

InputMethod::~InputMethod()
{
    if (m_im == nullptr)
        return;
    m_lib->xim_close(m_im);
    m_lib->xim_destroy(m_im);
}

// Can be called for each move of the caret as well as for a change of window: it sends only what
// has changed.
void InputMethod::Focus(xcb_window_t window, const RECT& caret)
{
    Context& context = m_contexts[window];
    bool moved = context.caret.left != caret.left || context.caret.top != caret.top ||
                 context.caret.bottom != caret.bottom;
    // Stored before anything can return, as Create reads the caret from the context, perhaps only
    // once OnOpen calls it.
    context.caret = caret;
    // One context has the focus at a time, so the window before is let go first.
    if (m_focus != 0 && m_focus != window)
        Unfocus(m_focus);
    m_focus = window;
    // Nothing is lost by returning: OnOpen creates the context for m_focus.
    if (!m_open)
        return;
    if (!context.ready) {
        // With a request already under way a second one would make two contexts for one window.
        // OnCreated gives the focus when the answer comes.
        if (!context.creating)
            Create(window);
        return;
    }
    if (moved)
        SendSpot(context);
    SendFocus(context);
}

// Drops the unfinished composition on both sides. No Preedit event is sent for it.
void InputMethod::Unfocus(xcb_window_t window)
{
    if (m_focus == window)
        m_focus = 0;
    auto it = m_contexts.find(window);
    if (it == m_contexts.end())
        return;
    Context& context = it->second;
    context.composition.clear();
    if (!m_open || !context.ready || !context.focused)
        return;
    context.focused = false;
    // Reset while the context still has the focus, so that the input method does not carry the
    // half-typed text into the next one. The null callback means its answer is not used.
    m_lib->xim_reset_ic(m_im, context.ic, nullptr, nullptr);
    m_lib->xim_unset_ic_focus(m_im, context.ic);
}

void InputMethod::Forget(xcb_window_t window)
{
    if (m_focus == window)
        m_focus = 0;
    auto it = m_contexts.find(window);
    if (it == m_contexts.end())
        return;
    if (m_open && it->second.ready)
        m_lib->xim_destroy_ic(m_im, it->second.ic, nullptr, nullptr);
    m_contexts.erase(it);
    // The entry is zeroed, not removed, because answers are matched to requests by order alone.
    // With A and B waiting and A forgotten, the first answer meets the 0 and its context is
    // destroyed, and the second still goes to B.
    for (xcb_window_t& creating : m_creating)
        if (creating == window)
            creating = 0;
}

// The input method's own messages arrive as X events, and the library picks them out here and runs
// the callbacks. True means the event was one of those and is used up.
bool InputMethod::Filter(xcb_generic_event_t* raw) { return m_im != nullptr && m_lib->xim_filter_event(m_im, raw); }

// False leaves the key to the caller. After true the input method has it, and gives it back
// through OnForward if it has no use for it.
bool InputMethod::Forward(const xcb_key_press_event_t& key)
{
    if (!m_open || key.event != m_focus)
        return false;
    auto it = m_contexts.find(key.event);
    if (it == m_contexts.end() || !it->second.focused)
        return false;
    // The library takes a pointer it may write through, so it gets a copy.
    xcb_key_press_event_t copy = key;
    return m_lib->xim_forward_event(m_im, it->second.ic, &copy);
}

void InputMethod::Create(xcb_window_t window)
{
    Context& context = m_contexts[window];
    // Preedit callbacks mean that the program draws the composition itself, from what
    // OnPreeditDraw receives. No status display is asked for.
    std::uint32_t style = XCB_IM_PreeditCallbacks | XCB_IM_StatusNothing;
    // The foot of the caret, where the input method can place its window without covering the
    // line: a caret with left 120 and bottom 48 gives (120, 48).
    xcb_point_t spot{static_cast<std::int16_t>(context.caret.left), static_cast<std::int16_t>(context.caret.bottom)};
    xcb_xim_nested_list preedit = m_lib->xim_create_nested_list(m_im, XCB_XIM_XNSpotLocation, &spot, nullptr);
    if (m_lib->xim_create_ic(m_im, OnCreated, this, XCB_XIM_XNInputStyle, &style, XCB_XIM_XNClientWindow, &window,
                             XCB_XIM_XNFocusWindow, &window, XCB_XIM_XNPreeditAttributes, &preedit, nullptr)) {
        // Set only once the request is sent. If sending fails, the next Focus tries again.
        context.creating = true;
        m_creating.push_back(window);
    }
    // The list's data was allocated by the library and is the caller's to free, whether or not the
    // request went out.
    std::free(preedit.data);
}

// The spot follows the caret as it moves with every character typed. A change of the context's
// values waits for the input method's answer, and the keys forwarded meanwhile wait behind it:
// while it composes, the input method may not answer at once, and the keys after a commit were
// then held for good. Where the input method offers it, the move is told with the extension's
// message, which has no answer.
void InputMethod::SendSpot(const Context& context)
{
    xcb_point_t spot{static_cast<std::int16_t>(context.caret.left), static_cast<std::int16_t>(context.caret.bottom)};
    if (m_lib->xim_support_extension(m_im, XCB_XIM_EXTENSION, XCB_XIM_EXT_MOVE)) {
        m_lib->xim_ext_move(m_im, context.ic, spot.x, spot.y);
        return;
    }
    xcb_xim_nested_list preedit = m_lib->xim_create_nested_list(m_im, XCB_XIM_XNSpotLocation, &spot, nullptr);
    m_lib->xim_set_ic_values(m_im, context.ic, nullptr, nullptr, XCB_XIM_XNPreeditAttributes, &preedit, nullptr);
    std::free(preedit.data);
}

void InputMethod::SendFocus(Context& context)
{
    // Focus calls this at each caret move, and the input method needs telling only once.
    if (context.focused)
        return;
    context.focused = true;
    m_lib->xim_set_ic_focus(m_im, context.ic);
}

// Callbacks name a context by its id, and this finds its window. A context not ready has no id yet
// and is skipped. 0 means no window, and the callbacks then ignore the message.
xcb_window_t InputMethod::WindowOf(std::uint16_t ic) const
{
    for (const auto& [window, context] : m_contexts)
        if (context.ready && context.ic == ic)
            return window;
    return 0;
}

// Text comes in the encoding agreed on with the input method, UTF-8 or compound text. If compound
// text cannot be converted the result is empty.
std::string InputMethod::Utf8(const char* text, std::size_t length) const
{
    if (m_lib->xim_get_encoding(m_im) == XCB_XIM_UTF8_STRING)
        return std::string(text, length);
    std::size_t converted = 0;
    std::unique_ptr<char, decltype(&std::free)> utf8(m_lib->compound_text_to_utf8(text, length, &converted),
                                                     &std::free);
    return utf8 != nullptr ? std::string(utf8.get(), converted) : std::string();
}

void InputMethod::ShowComposition(xcb_window_t window, const std::u32string& text, int cursor)
{
    Event e;
    e.type = EventType::Preedit;
    e.window = window;
    for (char32_t c : text)
        utf8::Append(e.text, c);
    // The cursor travels in x, counted in characters of the composition, not in bytes or pixels.
    e.x = cursor;
    m_events(std::move(e));
}

void InputMethod::OnOpen(xcb_xim_t*, void* self)
{
    InputMethod& method = Self(self);
    method.m_open = true;
    // Serves a window that got the focus before the connection was up, and likewise the focused
    // one after a reconnection.
    if (method.m_focus != 0)
        method.Create(method.m_focus);
}

void InputMethod::OnCreated(xcb_xim_t*, xcb_xic_t ic, void* self)
{
    InputMethod& method = Self(self);
    if (method.m_creating.empty())
        return;
    // The answer does not say which window it is for, so it belongs to the oldest request.
    xcb_window_t window = method.m_creating.front();
    method.m_creating.pop_front();
    auto it = method.m_contexts.find(window);
    if (window == 0 || it == method.m_contexts.end()) {
        // The window was forgotten while its context was being made, so nobody else would destroy
        // it.
        method.m_lib->xim_destroy_ic(method.m_im, ic, nullptr, nullptr);
        return;
    }
    Context& context = it->second;
    context.ic = ic;
    context.creating = false;
    context.ready = true;
    // The focus may have moved on since the request. The context then stays ready for the next
    // Focus.
    if (method.m_focus == window)
        method.SendFocus(context);
}

void InputMethod::OnForward(xcb_xim_t*, xcb_xic_t, xcb_key_press_event_t* event, void* self)
{
    Self(self).m_keys(*event);
}

void InputMethod::OnCommit(xcb_xim_t*, xcb_xic_t ic, std::uint32_t flag, char* text, std::uint32_t length,
                           std::uint32_t*, std::size_t, void* self)
{
    InputMethod& method = Self(self);
    xcb_window_t window = method.WindowOf(ic);
    // A commit can carry a key symbol alone; one without characters is passed over.
    if (window == 0 || (flag & XCB_XIM_LOOKUP_CHARS) == 0)
        return;
    // The finished text takes the composition's place, so OnDisconnected must not take it for one
    // still open.
    method.m_contexts[window].composition.clear();
    Event e;
    e.type = EventType::Commit;
    e.window = window;
    e.text = method.Utf8(text, length);
    if (!e.text.empty())
        method.m_events(std::move(e));
}

// A draw replaces `chg_length` characters from `chg_first` with its string.
void InputMethod::OnPreeditDraw(xcb_xim_t*, xcb_xic_t ic, xcb_im_preedit_draw_fr_t* frame, void* self)
{
    constexpr std::uint32_t kNoString = 1;
    InputMethod& method = Self(self);
    xcb_window_t window = method.WindowOf(ic);
    if (window == 0)
        return;
    std::u32string& composition = method.m_contexts[window].composition;
    std::u32string inserted;
    // With this bit set the draw brings no string: inserted stays empty and the replacement below
    // only deletes.
    if ((frame->status & kNoString) == 0) {
        std::string text =
            method.Utf8(reinterpret_cast<const char*>(frame->preedit_string), frame->length_of_preedit_string);
        for (const utf8::DecodedChar& c : utf8::Decode(text))
            inserted += c.codePoint;
    }
    // Positions count characters, hence the UTF-32 string, and are cut to what is there, as
    // replace throws for a start beyond the end. With 5 characters, a change of 10 from 3 becomes
    // one of 2.
    std::size_t first = std::min<std::size_t>(frame->chg_first, composition.size());
    std::size_t length = std::min<std::size_t>(frame->chg_length, composition.size() - first);
    composition.replace(first, length, inserted);
    int cursor = static_cast<int>(std::min<std::size_t>(frame->caret, composition.size()));
    method.ShowComposition(window, composition, cursor);
}

void InputMethod::OnPreeditDone(xcb_xim_t*, xcb_xic_t ic, void* self)
{
    InputMethod& method = Self(self);
    xcb_window_t window = method.WindowOf(ic);
    if (window == 0)
        return;
    method.m_contexts[window].composition.clear();
    method.ShowComposition(window, {}, 0);
}

// The input method went away: keys reach the program as they are until it is back, when the
// library connects again and the window with the focus gets a new context.
void InputMethod::OnDisconnected(xcb_xim_t*, void* self)
{
    InputMethod& method = Self(self);
    method.m_open = false;
    // The requests still waiting will get no answer, and left here they would be matched with
    // those of the next connection.
    method.m_creating.clear();
    for (auto& [window, context] : method.m_contexts) {
        // Read before the context is reset, which empties the composition.
        bool composing = !context.composition.empty();
        RECT caret = context.caret;
        // The ids ended with the connection, so no context is destroyed by request. The caret is
        // kept, since OnOpen creates the new context from it; m_focus stays for the same reason.
        context = Context{};
        context.caret = caret;
        // An empty composition takes the unfinished text off the window, as the input method can
        // no longer do so.
        if (composing)
            method.ShowComposition(window, {}, 0);
    }
}

}  // namespace backend::x11
