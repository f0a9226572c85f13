// The headless backend for a program run where no one sees it (WINSYS_BACKEND=headless): no
// window anywhere, the real clock, waits that sleep, and with WINSYS_EXIT_AFTER_FIRST_FRAME the
// program ends once its first frame is drawn.
#pragma once

#include "backend/headless/headless.h"
#include "backend/steady_clock.h"

namespace backend {

class UnattendedBackend : public HeadlessBackend {
public:
    UnattendedBackend();

    Clock& GetClock() override { return m_clock; }
    bool Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty) override;
    bool PollEvent(Event& event) override;
    void WaitEvent(std::int64_t timeoutMs) override;

private:
    SteadyClock m_clock;
    bool m_quitAfterFirstFrame = false;
    bool m_quitPending = false;
};

}  // namespace backend
