// The clock of a backend on a real display: milliseconds of the system's monotonic clock.
#pragma once

#include <chrono>

#include "backend/backend.h"

namespace backend {

class SteadyClock : public Clock {
public:
    std::int64_t NowMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace backend
