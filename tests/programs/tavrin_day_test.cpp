// A day of Tavrin's stepping on the manual clock: a tick every 250 ms, the bar always within its
// range, and the program's memory, windows, menus, graphics objects and timers no more at the
// end than after the first hour. The whole day by default; an hour under the address
// sanitizer, which takes ten times as long; STEPPING_HOURS sets the hours.
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <iostream>

#include "commctrl.h"
#include "program_fixture.h"
#include "testing/census.h"

namespace programtest {

namespace {

constexpr int kTickMs = 250;
constexpr int kTicksPerHour = 3600 * 1000 / kTickMs;
// What the heap may grow by over the day after its first hour: allocator slack, no leak.
constexpr std::size_t kHeapSlack = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultHours = 1;
constexpr bool kHeapIsMeasured = false;  // the sanitizer's allocator keeps freed blocks a while
#else
constexpr int kDefaultHours = 24;
constexpr bool kHeapIsMeasured = true;
#endif

int Hours()
{
    const char* value = getenv("STEPPING_HOURS");
    int hours = value != nullptr ? atoi(value) : 0;
    return hours > 0 ? hours : kDefaultHours;
}

class TavrinDay : public ProgramTest {
protected:
    static HWND Bar() { return GetDlgItem(View(), 101); }
};

TEST_F(TavrinDay, TheBarStepsWithinItsRangeAndNothingGrows)
{
    const int hours = Hours();
    H().WhenIdle([this] { PushClick(View(), 450, 300); });  // the stepping starts
    H().WhenIdle([this, hours] {
        PBRANGE range{};
        SendMessageA(Bar(), PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        wintest::Census start{};
        std::size_t heapStart = 0;
        std::size_t heapHighest = 0;
        long moves = 0;  // ticks that moved the bar
        auto last = static_cast<int>(SendMessageA(Bar(), PBM_GETPOS, 0, 0));
        auto began = std::chrono::steady_clock::now();
        for (int hour = 0; hour < hours && !HasFailure(); ++hour) {
            for (int tick = 0; tick < kTicksPerHour; ++tick) {
                H().Advance(kTickMs, kTickMs);
                auto position = static_cast<int>(SendMessageA(Bar(), PBM_GETPOS, 0, 0));
                if (position < range.iLow || position > range.iHigh) {
                    ADD_FAILURE() << "hour " << hour << ", tick " << tick << ": the bar stands at " << position;
                    return;
                }
                moves += position != last ? 1 : 0;
                last = position;
            }
            wintest::Census now = wintest::TakeCensus();
            std::size_t heap = mallinfo2().uordblks;
            std::cout << "after hour " << hour + 1 << ": " << now << ", heap in use " << heap << " bytes\n";
            for (const std::string& fault : wintest::TableFaults())
                ADD_FAILURE() << fault;
            if (hour == 0) {
                start = now;
                heapStart = heap;
                EXPECT_EQ(start.timers, 1u) << "the stepping timer";
            } else {
                EXPECT_EQ(now, start) << "hour " << hour + 1;
            }
            heapHighest = std::max(heapHighest, heap);
        }
        EXPECT_EQ(moves, static_cast<long>(hours) * kTicksPerHour) << "every tick steps the bar";
        if (kHeapIsMeasured) {
            EXPECT_LE(heapHighest, heapStart + kHeapSlack);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::cout << hours << " simulated hours (" << hours * kTicksPerHour << " ticks) in " << seconds << " s\n";
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

}  // namespace

}  // namespace programtest
