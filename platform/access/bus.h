// A D-Bus connection served from the message loop's wait: sd-bus tells what to wait for and
// how long, and the wait runs its processing when the connection is ready.
#pragma once

#include <systemd/sd-bus.h>

#include <functional>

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

    int Descriptor() override;
    short Events() override;
    std::int64_t TimeoutMs() override;
    void Serve() override;

private:
    sd_bus* m_bus;
    std::function<void()> m_lost;
};

}  // namespace a11y
