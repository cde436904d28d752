/*
 * Keeps the single request the composer leaves for the main window, finds the window and its list,
 * and passes resets and file deletion to the player when there is one.
 */
#include "composer/composer_state.h"

#include "resources/identifiers.h"

#include "platform/window.h"

namespace composer {

void request_window(ComposerState& s, WindowRequest request) { s.request = request; }

WindowRequest take_window_request(ComposerState& s)
{
    // Copied before the clearing, so a second take without a new request gives none.
    const WindowRequest r = s.request;
    s.request = WindowRequest::none;
    return r;
}

platform::Window main_window(const ComposerState& s) { return s.window; }

platform::Window main_list_window(const ComposerState& s)
{
    return platform::dialog_item(main_window(s), resources::control::main_list);
}

void reset_player(ComposerState& s)
{
    if (auto* players = s.players) players->renew();
}

void delete_player_files(ComposerState& s)
{
    if (auto* players = s.players) players->player().run.temp_files.delete_files();
}

} // namespace composer
