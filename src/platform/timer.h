#pragma once
// Window timers by identifier. A timer sends event::Timer (with its
// identifier) to its dialog every `milliseconds` until killed, as the old
// timers did; the program uses every timer one-shot by killing it first
// thing in the handler. Ticks are not queued up: a timer that came due
// several times while a message was being handled fires once.
//
// On screen time is the system's; headless it is the virtual clock, and a
// timer fires exactly when the clock reaches it.

#include "platform/messages.h"

namespace platform {

// Arms timer `id` of `dialog` (replacing one of the same identifier, whose
// time starts again). A delay of 0 fires at the next chance. False for a
// dead window.
bool set_timer(Window dialog, unsigned id, unsigned milliseconds);

// Disarms it; false when no such timer was armed.
bool kill_timer(Window dialog, unsigned id);

bool timer_armed(Window dialog, unsigned id);

} // namespace platform
