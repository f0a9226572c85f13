// The user's input method on an X display, through the X Input Method protocol (xcb-imdkit):
// one input context for each window that has asked for it, composing on the spot (the
// composition is the program's to show, the candidates the input method's, beside the caret).
// Key events of the window that has the input method's focus go to the input method; those it
// does not use come back and are translated as any other, its compositions and the text it
// commits become the backend's Preedit and Commit events.
#pragma once

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "backend/backend.h"

struct _xcb_xim_t;
struct _xcb_im_preedit_draw_fr_t;

namespace backend::x11 {

struct Imdkit;

class InputMethod {
public:
    using EventSink = std::function<void(Event)>;
    using KeySink = std::function<void(const xcb_key_press_event_t&)>;

    // Whether the user runs an input method: XMODIFIERS names one (other than "none"), or,
    // with none named, the root window lists XIM servers; and the library that speaks XIM
    // can be loaded.
    static bool Present(xcb_connection_t* connection, xcb_window_t root);

    // Starts connecting; `events` takes the compositions and commits, `keys` the key events
    // the input method gives back.
    InputMethod(xcb_connection_t* connection, int screenNumber, EventSink events, KeySink keys);
    ~InputMethod();
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    // `window` takes keys through the input method, its caret at `caret` (its own coordinates).
    void Focus(xcb_window_t window, const RECT& caret);
    // `window` no longer does; what it was composing is dropped.
    void Unfocus(xcb_window_t window);
    // `window` is going away.
    void Forget(xcb_window_t window);

    // Takes the input method's own events (its messages and replies); true when `raw` was one.
    bool Filter(xcb_generic_event_t* raw);
    // Gives a key event of the focused window to the input method: true when it took it.
    bool Forward(const xcb_key_press_event_t& key);

private:
    struct Context {
        std::uint16_t ic = 0;
        bool creating = false;  // asked of the input method
        bool ready = false;     // the input method has made it
        bool focused = false;   // the input method was told it has the focus
        RECT caret{};
        std::u32string composition;
    };

    static void OnOpen(_xcb_xim_t* im, void* self);
    static void OnCreated(_xcb_xim_t* im, std::uint16_t ic, void* self);
    static void OnForward(_xcb_xim_t* im, std::uint16_t ic, xcb_key_press_event_t* event, void* self);
    static void OnCommit(_xcb_xim_t* im, std::uint16_t ic, std::uint32_t flag, char* text, std::uint32_t length,
                         std::uint32_t* keysyms, std::size_t keysymCount, void* self);
    static void OnPreeditDraw(_xcb_xim_t* im, std::uint16_t ic, _xcb_im_preedit_draw_fr_t* frame, void* self);
    static void OnPreeditDone(_xcb_xim_t* im, std::uint16_t ic, void* self);
    static void OnDisconnected(_xcb_xim_t* im, void* self);

    void Create(xcb_window_t window);
    void SendSpot(const Context& context);
    void SendFocus(Context& context);
    // The window of input context `ic`, 0 when none is known.
    xcb_window_t WindowOf(std::uint16_t ic) const;
    std::string Utf8(const char* text, std::size_t length) const;
    void ShowComposition(xcb_window_t window, const std::u32string& text, int cursor);

    const Imdkit* m_lib;
    _xcb_xim_t* m_im = nullptr;
    bool m_open = false;
    EventSink m_events;
    KeySink m_keys;
    std::map<xcb_window_t, Context> m_contexts;
    std::deque<xcb_window_t> m_creating;  // asked for in this order, made in this order
    xcb_window_t m_focus = 0;
};

}  // namespace backend::x11
