// The clipboard: the CLIPBOARD selection in UTF8_STRING (and STRING, for older programs), owned
// through a window of its own and read with a bounded wait for its owner's answer.
#include <poll.h>

#include <cstdlib>
#include <cstring>

#include "backend/x11/xcb_backend.h"
#include "backend/x11_common/properties.h"

namespace backend::x11 {
namespace {

// How long reading the clipboard waits for the program that owns it.
constexpr std::int64_t kClipboardWaitMs = 500;
// Selection answers reach the requestor through SendEvent, which sets the top bit of the type: a
// SelectionNotify (31) arrives as 159, and masking with 0x7F gives 31 again.
constexpr std::uint8_t kEventMask = 0x7F;

}  // namespace

// Created on first use and kept, never mapped; it is both the owner named to the server and the
// requestor whose property receives other programs' text.
xcb_window_t XcbBackend::ClipboardWindow()
{
    if (m_clipboardWindow == 0) {
        m_clipboardWindow = xcb_generate_id(m_connection);
        // Property changes on this window bring server timestamps, which TranslateProperty stores
        // in m_lastTime even for windows it does not find.
        std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_clipboardWindow, m_screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    return m_clipboardWindow;
}

// One change of owner for each change of the clipboard, dated by the key or click it came from
// (before the first, by the server's time), so that the server's word of an earlier change
// still on its way is known as such when it comes.
void XcbBackend::SetClipboardText(const std::string& utf8)
{
    m_clipboardText = utf8;
    m_clipboardOwned = !utf8.empty();
    m_clipboardSince = m_inputTime;
    xcb_set_selection_owner(m_connection, m_clipboardOwned ? ClipboardWindow() : XCB_NONE, A(kClipboard), m_inputTime);
}

// Another client has taken the clipboard, unless the word is about another window or tells of
// a change before this program took it last. Server times go round once in about 49 days: the
// earlier of two is the one less than half the round behind.
void XcbBackend::ClipboardCleared(const xcb_selection_clear_event_t& clear)
{
    bool earlier = m_clipboardSince != XCB_CURRENT_TIME && static_cast<std::int32_t>(clear.time - m_clipboardSince) < 0;
    if (clear.selection != A(kClipboard) || clear.owner != m_clipboardWindow || earlier)
        return;
    m_clipboardOwned = false;
    m_clipboardText.clear();
}

void XcbBackend::AnswerSelectionRequest(const xcb_selection_request_event_t& request)
{
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    // XCB_NONE means refused, and it stays so unless a branch below has stored the data.
    answer.property = XCB_NONE;
    // Programs of the old conventions name no property: the target's name is the property.
    xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    if (request.selection == A(kClipboard) && m_clipboardOwned) {
        // The server gives the limit in 4-byte units, so 65535 units make 262140 bytes.
        if (m_maxRequestBytes == 0)
            m_maxRequestBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(m_connection)) * 4;
        if (request.target == A(kTargets)) {
            xcb_atom_t targets[] = {A(kTargets), A(kUtf8String), XCB_ATOM_STRING};
            SetProperty(request.requestor, property, XCB_ATOM_ATOM, 32, 3, targets);
            answer.property = property;
        } else if (request.target == A(kUtf8String) || request.target == XCB_ATOM_STRING) {
            std::string text = request.target == XCB_ATOM_STRING ? Latin1FromUtf8(m_clipboardText) : m_clipboardText;
            // Text beyond one request would need the incremental transfer, which is not offered.
            if (text.size() + 64 <= m_maxRequestBytes) {
                SetProperty(request.requestor, property, request.target, 8, static_cast<std::uint32_t>(text.size()),
                            text.data());
                answer.property = property;
            }
        }
    }
    // Sent on refusal too, or the requestor would wait for nothing. It follows the property change
    // because the requestor reads the property as soon as this arrives.
    xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
    xcb_flush(m_connection);
}

std::string XcbBackend::GetClipboardText()
{
    // Asking the server would mean waiting for a request that only this same loop can answer.
    if (m_clipboardOwned)
        return m_clipboardText;
    xcb_window_t window = ClipboardWindow();
    // UTF-8 first, STRING only if the owner refuses it. Each try has its own 500 ms, so a refusal
    // followed by silence can take nearly 1000 ms.
    for (xcb_atom_t target : {A(kUtf8String), static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
        xcb_convert_selection(m_connection, window, A(kClipboard), target, A(kSelectionProperty), m_lastTime);
        xcb_flush(m_connection);
        // Everything else that comes meanwhile is kept, in order, for the loop.
        std::int64_t until = m_clock.NowMs() + kClipboardWaitMs;
        xcb_atom_t property = XCB_NONE;
        bool answered = false;
        while (!answered) {
            xcb_generic_event_t* raw = xcb_poll_for_event(m_connection);
            if (raw == nullptr) {
                // A null event means either nothing yet or a broken connection; only this check
                // tells them apart.
                CheckConnection();
                std::int64_t left = until - m_clock.NowMs();
                // Silence ends the whole read, without trying STRING on an owner that does not
                // answer.
                if (left <= 0)
                    return {};
                pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                // The result is not needed: after a wakeup, timeout or signal the loop polls again
                // and recomputes the time left.
                poll(&fd, 1, static_cast<int>(left));
                continue;
            }
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(raw);
            if ((raw->response_type & kEventMask) == XCB_SELECTION_NOTIFY && notify->requestor == window &&
                notify->selection == A(kClipboard)) {
                answered = true;
                property = notify->property;
                std::free(raw);
            } else {
                // Stash takes ownership of the event, and NextRaw hands stashed events out before
                // newer ones.
                Stash(raw);
            }
        }
        // The owner refused this target, or the selection has no owner.
        if (property == XCB_NONE)
            continue;
        // The 1 asks the server to delete the property once it has been read to its end.
        auto cookie = xcb_get_property(m_connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                       static_cast<std::uint32_t>(m_maxRequestBytes > 0 ? m_maxRequestBytes : 1u << 24));
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        CheckConnection();
        if (reply == nullptr)
            return {};
        std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        xcb_atom_t type = reply->type;
        std::uint8_t format = reply->format;
        std::free(reply);
        // Text comes in 8-bit units; a missing property (format 0) or the announcement of an
        // incremental transfer (format 32) yields an empty string.
        if (format != 8)
            return {};
        if (type == A(kUtf8String))
            return text;
        if (type == XCB_ATOM_STRING)
            return Utf8FromLatin1(text);
        return {};
    }
    return {};
}

}  // namespace backend::x11
