// The watches a backend's wait serves besides the display: their descriptors go into its poll()
// after its own, the wait is cut short to the earliest of their timeouts, and after it each
// watch that is ready or due is served.
#pragma once

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "backend/backend.h"

namespace backend {

class Watches {
public:
    void Add(Watch& watch)
    {
        if (std::find(m_watches.begin(), m_watches.end(), &watch) == m_watches.end())
            m_watches.push_back(&watch);
    }
    void Remove(Watch& watch) { m_watches.erase(std::remove(m_watches.begin(), m_watches.end(), &watch), m_watches.end()); }
    bool Empty() const { return m_watches.empty(); }

    // Appends each watch's descriptor to `fds` (one entry per watch, -1 for none, which poll()
    // passes over) and returns `timeoutMs` shortened to the earliest watch's timeout.
    std::int64_t Prepare(std::vector<pollfd>& fds, std::int64_t timeoutMs, std::int64_t nowMs)
    {
        m_first = fds.size();
        m_prepared = m_watches;
        m_deadlines.clear();
        for (Watch* watch : m_prepared) {
            fds.push_back({watch->Descriptor(), watch->Events(), 0});
            std::int64_t limit = watch->TimeoutMs();
            m_deadlines.push_back(limit < 0 ? -1 : nowMs + limit);
            if (limit >= 0)
                timeoutMs = timeoutMs < 0 ? limit : std::min(timeoutMs, limit);
        }
        return timeoutMs;
    }

    // Serves, after the poll() of `fds`, each watch whose descriptor is ready or whose timeout
    // has passed and that is still watched. True when one was.
    bool Serve(const std::vector<pollfd>& fds, std::int64_t nowMs)
    {
        bool served = false;
        for (std::size_t i = 0; i < m_prepared.size() && m_first + i < fds.size(); ++i) {
            Watch* watch = m_prepared[i];
            bool ready = fds[m_first + i].fd >= 0 && fds[m_first + i].revents != 0;
            bool due = m_deadlines[i] >= 0 && nowMs >= m_deadlines[i];
            if (!ready && !due)
                continue;
            if (std::find(m_watches.begin(), m_watches.end(), watch) == m_watches.end())
                continue;  // removed by one served before it
            watch->Serve();
            served = true;
        }
        m_prepared.clear();
        return served;
    }

private:
    std::vector<Watch*> m_watches;
    std::vector<Watch*> m_prepared;  // those Prepare gave descriptors, in the order it gave them
    std::vector<std::int64_t> m_deadlines;
    std::size_t m_first = 0;
};

}  // namespace backend
