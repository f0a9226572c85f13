/*
 * A caught signal becomes a flag and a byte in a pipe, both written by the handler; Pending reads
 * the flag, and Take clears it and empties the pipe. The handlers go in only once the pipe exists,
 * and the destructor puts the defaults back before it closes the descriptors.
 */
#include "backend/signals/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace backend {

namespace {

int g_wakeWrite = -1;
volatile std::sig_atomic_t g_quitSignal = 0;
bool g_hangupCaught = false;

void OnQuitSignal(int)
{
    g_quitSignal = 1;
    if (g_wakeWrite >= 0) {
        char byte = 1;
        // The pipe does not block, so a full one drops this byte, and those already in it wake the
        // wait all the same.
        ssize_t written = write(g_wakeWrite, &byte, 1);
        static_cast<void>(written);
    }
}

void Catch(int wakeFd)
{
    g_wakeWrite = wakeFd;
    struct sigaction action {};
    action.sa_handler = wakeFd >= 0 ? OnQuitSignal : SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A program started under nohup finds SIGHUP ignored: it is meant to outlive its terminal.
    if (wakeFd >= 0) {
        struct sigaction before {};
        g_hangupCaught = sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler != SIG_IGN;
        if (g_hangupCaught)
            sigaction(SIGHUP, &action, nullptr);
    } else if (g_hangupCaught) {
        sigaction(SIGHUP, &action, nullptr);
        g_hangupCaught = false;
    }
}

}  // namespace

QuitSignals::QuitSignals()
{
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0)
        Catch(m_pipe[1]);
}

QuitSignals::~QuitSignals()
{
    if (m_pipe[0] < 0)
        return;
    Catch(-1);
    close(m_pipe[0]);
    close(m_pipe[1]);
}

bool QuitSignals::Pending() { return g_quitSignal != 0; }

bool QuitSignals::Take()
{
    if (g_quitSignal == 0)
        return false;
    // Cleared before the draining: a signal landing meanwhile sets it again, and is still told
    // even if its byte is read away here.
    g_quitSignal = 0;
    char drained[16];
    while (m_pipe[0] >= 0 && read(m_pipe[0], drained, sizeof drained) > 0) {
    }
    return true;
}

}  // namespace backend
