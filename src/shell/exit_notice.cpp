/*
 * Runs the exit notice as a modal box over the main window: the dialog procedure sets its fonts at
 * start and ends it on OK or Cancel.
 */
#include "shell/exit_notice.h"

#include "shell/main_window.h"

#include "resources/everyday_dialogs.h"

#include "platform/window.h"

namespace shell {

platform::Result EXIT_DLG(platform::Window dialog, const platform::Message& message)
{
    if (platform::as<platform::event::Init>(message)) {
        for (int id : {resources::control::exit_text, platform::id::ok})
            platform::set_control_font(platform::dialog_item(dialog, id), window_state().list_font, false);
        return platform::TRUE;
    }
    const auto* command = platform::as<platform::event::Command>(message);
    if (command && (command->id == platform::id::ok || command->id == platform::id::cancel)) {
        // Both commands end with the same value, and show_exit_notice drops it, so callers cannot
        // tell them apart.
        platform::end_dialog(dialog, platform::id::ok);
        return platform::TRUE;
    }
    return platform::FALSE;
}

void show_exit_notice() { platform::dialog_box(resources::exit_dialog(), EXIT_DLG, window_state().window); }

} // namespace shell
