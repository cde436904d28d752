/*
 * Carries a termination signal from its handler to the event loop through a pipe. The handler sets
 * pending and writes one byte, which makes termination_fd readable; take_termination_request
 * clears both. The window count decides whether a signal is noted or ends the process.
 */
#include "platform/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

int pipe_fds[2] = {-1, -1};
std::atomic<int> open_windows{0};
std::atomic<bool> pending{false};
std::atomic<bool> taken{false};

void on_signal(int sig)
{
    // Only what is safe in a signal handler: atomics, write, raise.
    if (open_windows.load() == 0 || pending.exchange(true)) {
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], &byte, 1);
}

} // namespace

void catch_termination_signals()
{
    if (pipe_fds[0] >= 0) return;
    if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_fds[0] = pipe_fds[1] = -1;
        return;
    }
    struct sigaction sa{};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
}

bool take_termination_request()
{
    if (!pending.load()) return false;
    char buffer[16];
    // Drained before pending is cleared: in the other order, a signal arriving in between could
    // lose its byte here, leaving pending set with nothing to wake the loop.
    while (::read(pipe_fds[0], buffer, sizeof buffer) > 0) {}
    pending.store(false);
    taken.store(true);
    return true;
}

bool termination_under_way() { return taken.load(); }

int termination_fd() { return pipe_fds[0]; }

void set_open_window_count(int count) { open_windows.store(count); }

} // namespace platform
