#pragma once
// The composer's state in one place. The mode and path flags the main
// window shares with the player (edit_mode, visual_mode, visual_saved,
// composer_shown, preview_pending, command_used, card_path, working_dir)
// live in player::program(); the rest of the composer's flags are here.
// One instance, reached through composer::composer_state().

#include "cardfile/encode_pool.h"
#include "platform/messages.h"

#include "player/player.h"

#include <functional>
#include <memory>
#include <string>

namespace composer {

struct ComposerState {
    // The main list holds no unsaved change; cleared by every insertion and
    // by Cut and Copy, set by loading and saving.
    bool card_saved = true;
    // 0: a playlist; 1 or 2: the main list shows a directory listing.
    int browse_mode = 0;
    // The playlist file is open in a text editor; the next command offers
    // to load it again.
    bool external_edit = false;
    // Items of the main list are not drawn (a listing, paste, print or text
    // placement is under way).
    bool list_busy = false;
    // Where the next line goes; -1: at the selection.
    int insertion_index = -1;
    // Exit waits for the playlist save it asked for.
    bool exit_pending = false;
    // First line beginning ">custom" / ">sample", -1 when none.
    int custom_index = -1;
    int sample_index = -1;
    // The build under way writes a self-playing card.
    bool self_playing = false;
    // Compile passes of the build under way (at most 2).
    int pass_count = 0;
    // The threads that compress a build's files ahead, made for the first
    // build and kept for the next ones.
    std::unique_ptr<cardfile::EncodeWorkers> encoder;

    // The Vazere Zidirire paces its frames (it sets this); a composer
    // command ends the pacing.
    bool frame_pacing = false;

    // The main window (CARDDLG), whose control 100 is the main list.
    std::function<platform::Window()> main_window = [] { return platform::Window{}; };
    // Loads a playlist file into the main list (the file commands fill it in).
    std::function<void(const std::string& path)> load_playlist = [](const std::string&) {};
    // Switches to the Vazere Zidirire after a load that asked for it.
    std::function<void()> enter_visual = [] {};
    // Reads the sound setting again when frame pacing ends.
    std::function<void()> reread_sound_setting = [] {};
    // The main window's mode switches: play card_path on the stage, and back
    // to the composer.
    std::function<void()> play_card = [] {};
    std::function<void()> enter_edit_mode = [] {};
    // The main window's player (none until the window has one): the full
    // reset before a load or a build renews it.
    player::PlayerSlot* players = nullptr;
};

// The full player reset through the main window's player, when there is one.
void reset_player();
// Deletes the files unpacked from the last card.
void delete_player_files();

ComposerState& composer_state();

// The main window and its list, as the state names them now.
platform::Window main_window();
platform::Window main_list_window();

} // namespace composer
