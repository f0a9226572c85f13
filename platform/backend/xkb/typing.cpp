/*
 * Turns a key press into UTF-8 text in two stages. The key's symbol goes first to the compose
 * state, which may swallow it, or answer with a composed text; only when no sequence is involved
 * does the keyboard state give the key's own text. The compose state therefore carries over from
 * one call to the next.
 */
#include "backend/xkb/typing.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include "backend/environment.h"

namespace backend::xkb {
namespace {

// The locale whose compose sequences apply, as the C library would choose it.
const char* ComposeLocale()
{
    // The first name with a setting wins: LC_ALL overrides LC_CTYPE, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = Setting(name))
            return value;
    return "C";
}

}  // namespace

Typing::~Typing()
{
    xkb_compose_state_unref(m_compose);
    xkb_compose_table_unref(m_composeTable);
}

std::string Typing::Text(xkb_context* context, xkb_state* state, std::uint32_t keycode, std::uint32_t sym)
{
    if (!m_composeTried) {
        // Set before the attempt, so a locale without a compose table is not looked up again at
        // each press.
        m_composeTried = true;
        m_composeTable = xkb_compose_table_new_from_locale(context, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (m_composeTable != nullptr)
            m_compose = xkb_compose_state_new(m_composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
    }
    // The feed ignores modifier symbols, so Shift may be pressed between a dead key and its letter
    // without ending the sequence.
    if (m_compose != nullptr && xkb_compose_state_feed(m_compose, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(m_compose)) {
        case XKB_COMPOSE_COMPOSING:
            return {};
        case XKB_COMPOSE_COMPOSED: {
            char text[64];
            int length = xkb_compose_state_get_utf8(m_compose, text, sizeof text);
            xkb_compose_state_reset(m_compose);
            // The length is that of the whole text without its zero; at 64 or more the buffer
            // holds a cut text, and nothing is typed instead.
            return length > 0 && static_cast<std::size_t>(length) < sizeof text ? std::string(text, length)
                                                                                 : std::string();
        }
        case XKB_COMPOSE_CANCELLED:
            xkb_compose_state_reset(m_compose);
            return {};
        case XKB_COMPOSE_NOTHING:
            break;
        }
    }
    char text[64];
    int length = xkb_state_key_get_utf8(state, keycode, text, sizeof text);
    return length > 0 && static_cast<std::size_t>(length) < sizeof text ? std::string(text, length) : std::string();
}

}  // namespace backend::xkb
