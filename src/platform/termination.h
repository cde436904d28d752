#pragma once
// SIGTERM and SIGHUP (a logout, `kill`, a closed terminal) end a run that
// has a window as the user's Close does: the window closes, what the run
// unpacked is removed, a self-playing card's player calls its stub back.
// The signal handler only notes the signal; the Qt event loop and the
// headless clock notice it and close the windows, newest first. Without a
// window open, or at a second signal before the first was handled, the
// signal ends the program at once as it would by default.

namespace platform {

// Installs the handlers (once; later calls do nothing).
void catch_termination_signals();

// True once for each noted signal that nothing has handled yet.
bool take_termination_request();

// True once a signal has been taken: the run is ending at the system's
// request, so it asks its user nothing more (no end-of-card notice).
bool termination_under_way();

// Readable while a signal waits to be handled (the Qt event loop watches
// it); -1 before catch_termination_signals.
int termination_fd();

// Told by the window layer how many windows are open.
void set_open_window_count(int count);

} // namespace platform
