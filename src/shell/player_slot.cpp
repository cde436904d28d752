// The main window's player: the stage it plays on and the slot that holds
// the player of the card being played.

#include "shell/main_window.h"


namespace shell {

platform::Window MainStage::handle() const { return window_state().window; }

bool MainStage::shows_list() const { return window_state().mode.edit_mode; }

bool MainStage::shows_frame_editor() const { return window_state().mode.visual_mode; }

void MainStage::close() { close_main_window(); }

void MainStage::print() { print_stage(); }

player::PlayerSlot& player_slot()
{
    static MainStage stage;
    static player::PlayerSlot slot(stage);
    return slot;
}

player::Player& current_player() { return player_slot().player(); }

void remove_player_files()
{
    player::Player& p = player_slot().player();
    p.run.temp_files.remove(p.state.files);
}

} // namespace shell
