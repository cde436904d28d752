#pragma once
// Opens the main window the way the program starts without a card, on the
// Qt platform, and waits until the composer is on screen: a test timer set
// after the move fires once the start-up timers have run.

#include "shell/hooks.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include "resources/card_icon.h"
#include "resources/main_window.h"

#include "platform/timer.h"
#include "platform/window.h"

namespace test_support {

// The window, or a null window when start-up failed or the composer did not
// come up within ten seconds.
inline platform::Window open_composer_window(platform::Rect where)
{
    const unsigned ready_timer = 4242;
    bool ready = false;
    shell::hooks().composer.timer = [&](unsigned id) { ready = ready || id == ready_timer; };
    if (!shell::start_up("")) return {};
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    if (!w) return {};
    platform::move_window(w, where, true);
    platform::set_timer(w, ready_timer, 600);
    const bool up = platform::run_until(w, [&] { return ready; }, 10000);
    shell::hooks().composer.timer = [](unsigned) {};
    return up ? w : platform::Window{};
}

} // namespace test_support
