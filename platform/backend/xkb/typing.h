// The text a key press types on an xkbcommon keyboard, dead keys and compose sequences of the
// user's locale included. The compose table is read at the first press, so that it does not
// delay a program's first frame.
#pragma once

#include <cstdint>
#include <string>

struct xkb_context;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace backend::xkb {

class Typing {
public:
    Typing() = default;
    ~Typing();
    Typing(const Typing&) = delete;
    Typing& operator=(const Typing&) = delete;

    // What a press of `keycode`, whose symbol in `state` is `sym`, types: empty for a key that
    // types nothing and for one that starts or goes on with a compose sequence.
    std::string Text(xkb_context* context, xkb_state* state, std::uint32_t keycode, std::uint32_t sym);

private:
    bool m_composeTried = false;
    xkb_compose_table* m_composeTable = nullptr;
    xkb_compose_state* m_compose = nullptr;
};

}  // namespace backend::xkb
