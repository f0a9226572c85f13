// SIGTERM, SIGINT and SIGHUP (the terminal closed, the user logged out) end a program as a closed
// session does: through its loop, with a quit. A backend that draws on a display catches them
// for as long as it lives; the handler only sets a flag and wakes the backend's wait through a
// pipe, whose reading end the wait polls. One backend catches them at a time.
#pragma once

namespace backend {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The descriptor a wait polls to wake at a signal; -1 when no pipe could be made (the
    // signals then keep their defaults).
    int WakeFd() const { return m_pipe[0]; }
    // Whether a signal came that Take has not taken yet.
    static bool Pending();
    // Takes the signals that came (true when one did), emptying the pipe.
    bool Take();

private:
    int m_pipe[2] = {-1, -1};
};

}  // namespace backend
