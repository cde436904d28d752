#pragma once
// The program-wide state that start-up sets and the levels above the
// platform read: the file chosen to play, the working directory, how the
// program was started, and the mode flags of the one main window. What the
// player keeps while it plays is the player's own (player/player.h).
// One instance, reached through player::program().

#include "platform/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player {

struct ProgramState {
    // File the player reads: the command line, the program's own file, or
    // later the card the composer chose.
    std::string card_path;
    // The current directory at start; later the composer's working directory.
    std::string working_dir;

    bool self_start = false;        // the command line was empty; cleared once the window started
    bool no_exit_notice = false;    // running as the composer: no end-of-card notice at exit

    // Mode flags of the main window.
    bool edit_mode = false;        // the composer's main list is on screen
    bool visual_mode = false;      // the Vazere Zidirire is on screen
    bool visual_saved = false;     // visual_mode set aside while a card plays from it
    bool preview_pending = false;  // card_path names the preview card "~PREVIEW.VLN"

    // Scratch files this run wrote outside its run folder (the silent sound,
    // the preview card), as full paths: the run deletes these and no others
    // (player/temp_files.h).
    std::vector<std::string> created_files;
};

inline ProgramState& program()
{
    static ProgramState state;
    return state;
}

} // namespace player
