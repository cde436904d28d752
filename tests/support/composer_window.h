#pragma once
// Opens the main window the way the program starts without a card, on the
// Qt platform, and waits until the composer is on screen and its start-up
// timer has run: a command given before that would be followed by the
// start's own steps (a frame editor shown again, a thumbnail looked for).

#include "shell/main_window.h"
#include "shell/startup.h"

#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/timer.h"
#include "platform/window.h"

#include <optional>

namespace test_support {

// The window, or a null window when start-up failed or the composer did not
// come up within ten seconds. The window state starts afresh; `where`, when
// given, places the window first.
inline platform::Window open_composer_window_at(std::optional<platform::Rect> where)
{
    shell::window_state() = shell::WindowState{};
    if (!shell::start_up("")) return {};
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    if (!w) return {};
    if (where) platform::move_window(w, *where, true);
    const bool up = platform::run_until(
        w,
        [&] {
            return shell::window_state().mode.edit_mode &&
                   !platform::timer_armed(w, resources::timer::composer_start);
        },
        10000);
    return up ? w : platform::Window{};
}

inline platform::Window open_composer_window() { return open_composer_window_at(std::nullopt); }
inline platform::Window open_composer_window(platform::Rect where) { return open_composer_window_at(where); }

} // namespace test_support
