#include "composer/composer_state.h"

#include "resources/identifiers.h"

#include "platform/window.h"

namespace composer {

ComposerState& composer_state()
{
    static ComposerState state;
    return state;
}

void request_window(WindowRequest request) { composer_state().request = request; }

WindowRequest take_window_request()
{
    const WindowRequest r = composer_state().request;
    composer_state().request = WindowRequest::none;
    return r;
}

platform::Window main_window() { return composer_state().window; }

platform::Window main_list_window()
{
    return platform::dialog_item(main_window(), resources::control::main_list);
}

} // namespace composer

namespace composer {

void reset_player()
{
    if (auto* players = composer_state().players) players->renew();
}

void delete_player_files()
{
    if (auto* players = composer_state().players) players->player().run.temp_files.delete_files();
}

} // namespace composer
