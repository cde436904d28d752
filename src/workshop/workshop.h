#pragma once
// What a command of the Vazere Zidirire works with: the frame editor's
// state, the player whose actor slots draw the frame, the window and its
// menu VMENU, and the commands' own state. The main window owns all of
// them and hands them over for each command; nothing here outlives a call.

#include "workshop/frame_editor.h"
#include "workshop/frame_walk.h"
#include "workshop/mouse_state.h"

#include "composer/composer_state.h"
#include "player/player.h"

#include <cstdint>
#include <string>

namespace workshop {

// The state the editing commands keep between two commands.
struct CommandState {
    // When the frame on screen began while Pace frames runs (hundredths of
    // a second since midnight).
    std::uint32_t pace_start = 0;
    // Apply perspective divides by this: a low value gives a strong effect.
    double perspective_divisor = 300.0;
    // The selection minus current_frame while Add object/actor writes a
    // definition above the frame.
    int definition_offset = 0;
    // The build (Save/Build > Card or Self-playing card) the window runs
    // from the list once it has left the frame editor; 0: none.
    int build_after_list = 0;
    // The mouse on the frame: drags, recorded paths, the click region.
    MouseEditing mouse;
};

// What the main window is to do once a command has returned.
enum class Outcome {
    not_workshop,      // not a command of the frame editor: the composer's
    done,              // nothing more
    frame_on_screen,   // put the current frame on screen (VMENU, the background sizes the window)
    leave,             // back to the list (Edit as list)
    build_from_list,   // Save/Build a card from the list, then come back (timer 102)
};

struct Workshop {
    // The frame walk's view of the window: the editor's state, the main
    // list and the window's mode (the composer's state), the player that
    // draws the frame, VMENU and the window.
    FrameStage& stage;
    CommandState& commands;

    composer::ComposerState& composer = stage.composer;
    FrameEditor& editor = stage.editor;
    player::Player& player = stage.player;
};

} // namespace workshop
