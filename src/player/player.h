#pragma once
// The player: one object per card being played. It owns every table the
// interpreter reads and writes while the card plays: the threads and their
// image caches, the event queue, the actors, the click regions, the back
// stack and the drag, the text slots with the text buffer and the editor's
// caret, the variables and the mouse record. A full reset is a new Player; a test gets fresh state by making one.
//
// What belongs to the program's run rather than to one card (the folder
// files are unpacked to, the hold line offered for frames, the MIDI answer,
// the window's stage size, the marker search's finding, whether the window
// is closing, who watches handed-on files) is a PlayerRun, handed from one
// player to the next.
//
// The player reaches its window only through the StageWindow it is given.

#include "codecs/colour_pairs.h"
#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/hand_on.h"
#include "player/mouse_input.h"
#include "player/player_state.h"
#include "player/stage_text_editor.h"
#include "player/stage_window.h"
#include "player/temp_files.h"
#include "player/text_messages.h"
#include "player/text_slots.h"
#include "player/thread_table.h"

#include "language/variables.h"
#include "platform/surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace player {

struct PlayerRun {
    TempFiles temp_files;

    // Whether the MIDI sequencer can play is asked the first time music
    // needs the answer (midi_unavailable() in sound.h), not at start:
    // asking opens the audio device and loads the soundfont, which would
    // hold up the first picture. Start-up sets the question; the answer is
    // kept from then on.
    std::function<bool()> midi_probe;
    std::optional<bool> midi_answer;

    // Size of the last background that sized the window; zeroed when play starts.
    std::uint16_t stage_width = 0;
    std::uint16_t stage_height = 0;

    bool marker_found = false;   // the marker search found a card after the card marker
    bool closing = false;        // the main window is closing: no more steps, no stage painting

    // Called for every file handed on (tests and the render log watch it).
    HandOnObserver hand_on_observer;
};

class Player {
public:
    explicit Player(StageWindow& window, PlayerRun run = {});
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    StageWindow& window;
    PlayerRun run;

    // The card as played: the file the card's thread reads.
    std::string card_path;

    PlayerState state;
    ThreadTable threads;
    EventQueue events;
    ActorTable actors;
    ClickRegions click_regions;
    BackStack back_stack;
    Drag drag;
    TextSlots text_slots;
    TextBuffer text_buffer;
    TextCaret caret;
    StageTextEditor editor;
    language::VariableTable variables;
    std::vector<MouseMessage> mouse_record;

    // Set while a picture is read only for its colours; player steps then
    // leave the actor lists alone.
    bool palette_capture = false;
    // Stage painting is skipped while the stage is printed, and while the
    // stage waits for the next pose of this actor (0: none).
    bool printing = false;
    int pose_wait_actor = 0;

    codecs::ColourPairs colour_pairs;
};

// Owns the player of the window: the one being played, and the full reset
// that replaces it with a new one for the next card.
class PlayerSlot {
public:
    explicit PlayerSlot(StageWindow& window, PlayerRun run = {});

    Player& player() { return *player_; }

    // A new player in place of the old, whose pending events are cancelled;
    // the new one takes over the run.
    Player& replace();
    // The full reset: a new player, its folder for unpacked files made, and
    // play from the top (player_reset).
    Player& renew();
    // A new player with a run of its own, as at the start of the program;
    // only the folder for unpacked files stays the program's.
    Player& start_over();

private:
    StageWindow& window_;
    std::optional<Player> player_;
};

} // namespace player
