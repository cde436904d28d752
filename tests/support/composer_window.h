#pragma once
// Opens the main window the way the program starts without a card, on the
// Qt platform, and waits until the composer is on screen: a test timer
// started after the move fires once the start-up timers have run.

#include "shell/main_window.h"
#include "shell/startup.h"

#include "test_timer.h"

#include "resources/card_icon.h"
#include "resources/main_window.h"

#include "platform/timer.h"
#include "platform/window.h"

namespace test_support {

// The window, or a null window when start-up failed or the composer did not
// come up within ten seconds.
inline platform::Window open_composer_window(platform::Rect where)
{
    bool ready = false;
    TestTimer ready_timer([&] { ready = true; });
    if (!shell::start_up("")) return {};
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    if (!w) return {};
    platform::move_window(w, where, true);
    ready_timer.start(600);
    const bool up = platform::run_until(w, [&] { return ready; }, 10000);
    return up ? w : platform::Window{};
}

} // namespace test_support
