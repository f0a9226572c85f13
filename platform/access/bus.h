// A D-Bus connection served from the message loop's wait: sd-bus tells what to wait for and
// how long, and the wait runs its processing when the connection is ready.
#pragma once

#include <functional>

#include "access/sd_bus_api.h"
#include "backend/backend.h"

namespace a11y {

class Bus final : public backend::Watch {
public:
    // Takes `bus` (a started connection); `lost` runs once it has failed, and may destroy it.
    Bus(sd_bus* bus, std::function<void()> lost);
    ~Bus();
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    sd_bus* Get() const { return m_bus; }
    // Lets go of the connection from within one of its own callbacks: once its processing has
    // returned, it is handled as lost.
    void Drop() { m_dropped = true; }

    int Descriptor() override;
    short Events() override;
    std::int64_t TimeoutMs() override;
    void Serve() override;

private:
    sd_bus* m_bus;
    std::function<void()> m_lost;
    bool m_dropped = false;
};

}  // namespace a11y
