/*
 * Ties one sd-bus connection to the window system's wait: the constructor registers it, the wait
 * takes descriptor, events and timeout from sd-bus, and Serve processes until no work is left or
 * the connection is lost.
 */
#include "access/bus.h"

#include <time.h>

#include <cstdint>

#include "winsys.h"

namespace a11y {

Bus::Bus(sd_bus* bus, std::function<void()> lost) : m_bus(bus), m_lost(std::move(lost))
{
    winsys::Backend().AddWatch(*this);
}

Bus::~Bus()
{
    if (winsys::IsStarted())
        winsys::Backend().RemoveWatch(*this);
    Sd().sd_bus_flush_close_unref(m_bus);
}

int Bus::Descriptor() { return Sd().sd_bus_get_fd(m_bus); }

short Bus::Events()
{
    int events = Sd().sd_bus_get_events(m_bus);
    return static_cast<short>(events > 0 ? events : 0);
}

std::int64_t Bus::TimeoutMs()
{
    std::uint64_t at = 0;
    if (Sd().sd_bus_get_timeout(m_bus, &at) < 0 || at == UINT64_MAX)
        return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
    // Rounds up, so that the wait does not end short of the deadline: 1500 microseconds left give
    // (1500 + 999) / 1000 = 2 ms.
    return at <= nowUs ? 0 : static_cast<std::int64_t>((at - nowUs + 999) / 1000);
}

void Bus::Serve()
{
    for (;;) {
        int r = Sd().sd_bus_process(m_bus, nullptr);
        if (r < 0 || m_dropped) {
            // Run from a copy, since it may destroy this connection, the handler with it.
            std::function<void()> lost = m_lost;
            lost();
            return;
        }
        if (r == 0)
            return;
    }
}

}  // namespace a11y
