// What a backend's wait serves besides the display: a watch whose descriptor is ready, one
// whose timeout has passed, never one that is neither, and never one removed meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "backend/watches.h"

namespace {

class Probe final : public backend::Watch {
public:
    int fd = -1;
    std::int64_t timeout = -1;
    int served = 0;
    std::function<void()> onServe;

    int Descriptor() override { return fd; }
    short Events() override { return POLLIN; }
    std::int64_t TimeoutMs() override { return timeout; }
    void Serve() override
    {
        ++served;
        if (onServe)
            onServe();
    }
};

class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(m_fds), 0); }
    ~Pipe()
    {
        close(m_fds[0]);
        close(m_fds[1]);
    }
    int Read() const { return m_fds[0]; }
    void Write() const { ASSERT_EQ(write(m_fds[1], "x", 1), 1); }

private:
    int m_fds[2] = {-1, -1};
};

// One wait of `watches` after the display's own descriptor (none here), served `after` ms past
// `now`; answers the timeout the wait came to.
std::int64_t Wait(backend::Watches& watches, std::int64_t timeoutMs, std::int64_t now, std::int64_t after)
{
    std::vector<pollfd> fds = {{-1, POLLIN, 0}};
    std::int64_t limit = watches.Prepare(fds, timeoutMs, now);
    poll(fds.data(), fds.size(), 0);
    watches.Serve(fds, now + after);
    return limit;
}

TEST(Watches, ServesAReadyDescriptorAndNotAQuietOne)
{
    Pipe ready, quiet;
    Probe a, b;
    a.fd = ready.Read();
    b.fd = quiet.Read();
    backend::Watches watches;
    watches.Add(a);
    watches.Add(b);
    ready.Write();
    EXPECT_EQ(Wait(watches, 500, 1000, 0), 500);  // no timeout of theirs shortens the wait
    EXPECT_EQ(a.served, 1);
    EXPECT_EQ(b.served, 0);
}

TEST(Watches, ATimeoutShortensTheWaitAndIsServedOnceDue)
{
    Probe p;
    p.timeout = 20;
    backend::Watches watches;
    watches.Add(p);
    EXPECT_EQ(Wait(watches, -1, 1000, 10), 20);
    EXPECT_EQ(p.served, 0);  // 10 ms on: not due yet
    EXPECT_EQ(Wait(watches, 500, 1000, 20), 20);
    EXPECT_EQ(p.served, 1);
}

TEST(Watches, OneRemovedByAnotherIsNotServed)
{
    Pipe first, second;
    Probe a, b;
    a.fd = first.Read();
    b.fd = second.Read();
    backend::Watches watches;
    watches.Add(a);
    watches.Add(b);
    watches.Add(a);  // once only
    a.onServe = [&] { watches.Remove(b); };
    first.Write();
    second.Write();
    Wait(watches, 0, 1000, 0);
    EXPECT_EQ(a.served, 1);
    EXPECT_EQ(b.served, 0);
    Wait(watches, 0, 1000, 0);
    EXPECT_EQ(b.served, 0);
}

}  // namespace
