/*
 * Lets a test play the user against a window system that runs on a headless backend. Input calls
 * become backend events aimed at a native window, and most of them then pump messages until the
 * queue is empty, so the test sees the effects on return. A modal loop keeps control until it
 * ends, so its input has to be queued beforehand with WhenIdle; the idle hook runs those steps
 * from inside the loop. While m_queueing is set, mouse, wheel and key calls only push their
 * events. The pixel and native-window calls read back the result.
 */
#include "testing/harness.h"

#include <gtest/gtest.h>

#include "user/dialog.h"
#include "user/state.h"
#include "winsys.h"

namespace wintest {

namespace {

constexpr int kMaxMessagesPerPump = 200000;
constexpr int kMaxStalls = 200;

user::Window* TopWindowOf(HWND hwnd)
{
    user::Window* w = user::FromHandle(hwnd);
    return w ? user::TopOf(w) : nullptr;
}

}  // namespace

Harness::Harness(int scale)
{
    // Ownership moves to the window system in Startup, so the raw pointer has to be taken first.
    auto headless = std::make_unique<backend::HeadlessBackend>();
    m_backend = headless.get();
    winsys::Startup(std::move(headless), scale);
    m_backend->SetIdleHook([this] {
        if (!m_idleSteps.empty()) {
            // The step leaves the queue before it runs: it may pump or open another modal loop,
            // which enters this hook again and must find the next step, not this one.
            auto step = std::move(m_idleSteps.front());
            m_idleSteps.pop_front();
            step();
            m_stalls = 0;
            return true;
        }
        // Nothing will ever arrive: end every loop rather than spin for ever.
        if (++m_stalls > kMaxStalls && !m_hung) {
            m_hung = true;
            ADD_FAILURE() << "a message loop waited for input that the test never gave";
            backend::Event quit;
            quit.type = backend::EventType::Quit;
            m_backend->Push(quit);
            return true;
        }
        return false;
    });
}

Harness::~Harness() { winsys::Shutdown(); }

void Harness::Pump()
{
    MSG msg;
    for (int i = 0; i < kMaxMessagesPerPump; ++i) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            return;
        if (msg.message == WM_QUIT) {
            // PeekMessageA has already removed the quit message, so it is posted again before
            // pumping stops.
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the test to see
            return;
        }
        // Inside a step, a modal dialog is waiting: its keyboard interface takes the input first.
        if (!user::RouteToModalDialog(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    ADD_FAILURE() << "the message queue never ran dry";
}

// Moves the clock in slices and pumps after each, so work due early is handled before later time
// passes. With ms 25 and step 10 the slices are 10, 10 and 5. The step must be positive, or the
// loop makes no progress.
void Harness::Advance(int ms, int step)
{
    while (ms > 0) {
        int d = std::min(ms, step);
        m_backend->Time().Advance(d);
        ms -= d;
        Pump();
    }
}

// Goes from client to screen coordinates, then to an offset from the top-level window's corner,
// then to device pixels. At scale 2, screen point (110, 70) in a window at (100, 50) gives (20,
// 40).
POINT Harness::ToNative(HWND hwnd, int x, int y, backend::NativeWindow& native) const
{
    user::Window* top = TopWindowOf(hwnd);
    if (top == nullptr) {
        ADD_FAILURE() << "input for a window that does not exist";
        native = 0;
        return POINT{};
    }
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    native = top->top->native;
    int scale = winsys::Scale();
    return POINT{(p.x - top->rect.left) * scale, (p.y - top->rect.top) * scale};
}

void Harness::PushMouse(backend::EventType type, HWND hwnd, int x, int y, unsigned mods, MouseButton button)
{
    backend::Event e;
    e.type = type;
    POINT p = ToNative(hwnd, x, y, e.window);
    e.x = p.x;
    e.y = p.y;
    e.mods = mods;
    e.button = button;
    m_backend->SetModifierState(mods);
    m_backend->Push(e);
    if (!m_queueing)
        Pump();
}

void Harness::MouseMove(HWND hwnd, int x, int y, unsigned mods)
{
    PushMouse(backend::EventType::MouseMove, hwnd, x, y, mods, MouseButton::None);
}

void Harness::MouseDown(HWND hwnd, int x, int y, unsigned mods, MouseButton button)
{
    PushMouse(backend::EventType::MouseDown, hwnd, x, y, mods, button);
}

void Harness::MouseUp(HWND hwnd, int x, int y, unsigned mods, MouseButton button)
{
    PushMouse(backend::EventType::MouseUp, hwnd, x, y, mods, button);
}

void Harness::Click(HWND hwnd, int x, int y, unsigned mods, MouseButton button)
{
    MouseDown(hwnd, x, y, mods, button);
    MouseUp(hwnd, x, y, mods, button);
}

void Harness::Wheel(HWND hwnd, int x, int y, int clicks, unsigned mods)
{
    backend::Event e;
    e.type = backend::EventType::MouseWheel;
    POINT p = ToNative(hwnd, x, y, e.window);
    e.x = p.x;
    e.y = p.y;
    e.wheel = clicks;
    e.mods = mods;
    m_backend->SetModifierState(mods);
    m_backend->Push(e);
    if (!m_queueing)
        Pump();
}

void Harness::KeyDown(int vk, unsigned mods, bool repeat)
{
    backend::Event e;
    e.type = backend::EventType::KeyDown;
    e.virtualKey = vk;
    e.mods = mods;
    e.repeat = repeat;
    m_backend->SetModifierState(mods);
    m_backend->Push(e);
    if (!m_queueing)
        Pump();
}

void Harness::KeyUp(int vk, unsigned mods)
{
    backend::Event e;
    e.type = backend::EventType::KeyUp;
    e.virtualKey = vk;
    e.mods = mods;
    m_backend->SetModifierState(mods);
    m_backend->Push(e);
    if (!m_queueing)
        Pump();
}

void Harness::Key(int vk, unsigned mods)
{
    KeyDown(vk, mods);
    KeyUp(vk, mods);
}

void Harness::Type(const std::string& utf8)
{
    PushText(utf8);
    Pump();
}

// Queues both key events without pumping, and restores the earlier flag so that a caller already
// queueing stays so.
void Harness::PushKey(int vk, unsigned mods)
{
    bool queueing = m_queueing;
    m_queueing = true;
    Key(vk, mods);
    m_queueing = queueing;
}

void Harness::PushText(const std::string& utf8)
{
    backend::Event e;
    e.type = backend::EventType::Text;
    e.text = utf8;
    m_backend->Push(e);
}

void Harness::Compose(const std::string& utf8, int cursor)
{
    backend::Event e;
    e.type = backend::EventType::Preedit;
    e.text = utf8;
    // A preedit event carries the cursor position in x.
    e.x = cursor;
    m_backend->Push(e);
    Pump();
}

void Harness::Commit(const std::string& utf8)
{
    backend::Event e;
    e.type = backend::EventType::Commit;
    e.text = utf8;
    m_backend->Push(e);
    Pump();
}

void Harness::RequestClose(HWND hwnd)
{
    backend::Event e;
    e.type = backend::EventType::CloseRequest;
    user::Window* top = TopWindowOf(hwnd);
    e.window = top ? top->top->native : 0;
    m_backend->Push(e);
    Pump();
}

// Reads the top-level window's own surface in unscaled coordinates; ShownPixel reads what the
// backend shows, in device pixels.
std::uint32_t Harness::Pixel(HWND hwnd, int x, int y) const
{
    user::Window* w = user::FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    user::Window* top = user::TopOf(w);
    RECT c = user::ClientRectOnSurface(w);
    return top->top->surface.AtPoint(c.left + x, c.top + y);
}

std::uint32_t Harness::ShownPixel(HWND hwnd, int x, int y) const
{
    user::Window* w = user::FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    user::Window* top = user::TopOf(w);
    const auto* state = m_backend->State(top->top->native);
    if (state == nullptr)
        return 0;
    RECT c = user::ClientRectOnSurface(w);
    int scale = winsys::Scale();
    // Samples the top-left device pixel of the scaled block: at scale 2, c.left 4 and x 3 read
    // column 14.
    return state->shown.At((c.left + x) * scale, (c.top + y) * scale);
}

const backend::HeadlessBackend::NativeState* Harness::Native(HWND hwnd) const
{
    user::Window* top = TopWindowOf(hwnd);
    return top ? m_backend->State(top->top->native) : nullptr;
}

backend::NativeWindow Harness::NativeId(HWND hwnd) const
{
    user::Window* top = TopWindowOf(hwnd);
    return top ? top->top->native : 0;
}

void Harness::WhenIdle(std::function<void()> step) { m_idleSteps.push_back(std::move(step)); }

}  // namespace wintest
