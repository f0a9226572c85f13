// Random but valid input over every window shown: the pointer moved, clicked, double-clicked,
// dragged and wheeled anywhere on a top-level window (its frame, caption and menu bar included)
// or on one of its controls; keys pressed with random Shift, Ctrl and Alt, Alt, F10, F2, Enter,
// Escape and Alt+letters among them (but not Alt+F4, which would only end the program sooner);
// and short runs of typed text. Every press is released within the same action, and the clock
// moves on a little between actions, sometimes not at all, so that clicks at one point make
// double-clicks. The same seed gives the same input.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "testing/harness.h"
#include "windows.h"

namespace wintest {

class InputStorm {
public:
    explicit InputStorm(std::uint32_t seed) : m_random(seed) {}

    // Moves the clock on and pushes one action for the windows `harness` shows now, for the
    // loop that waits to take; nothing when no window is shown.
    void PushAction(Harness& harness);
    // The backend events pushed so far.
    std::uint64_t Events() const { return m_events; }

    // What typed text is made of: letters, digits, a space and a letter beyond ASCII, but
    // nothing that names another folder.
    static constexpr const char* kTextAlphabet[] = {"a", "b", "k", "q", "z", "A", "M", "0", "7", " ", "\xC3\xA9"};

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Below(100) < percent; }
    unsigned Modifiers();
    // A screen point on a window shown, or false when none is.
    bool PickPoint(POINT& screen);
    void Push(backend::EventType type, POINT screen, unsigned mods, backend::MouseButton button, int wheel = 0);
    void PushKey(int vk, unsigned mods);
    void Click(POINT at, unsigned mods, backend::MouseButton button);

    Harness* m_harness = nullptr;  // the one of the action being pushed
    std::mt19937 m_random;
    std::uint64_t m_events = 0;
    POINT m_lastClick{};
    bool m_clicked = false;
};

}  // namespace wintest
