#pragma once
// The program-wide state that start-up sets and every level above the
// platform reads: the file being played, the working directory, how the
// program was started, and the mode flags of the one main window.
// One instance, reached through player::program().

#include "platform/surface.h"

#include <functional>
#include <optional>
#include <cstdint>
#include <string>

namespace player {

struct ProgramState {
    // File the player reads: the command line, the program's own file, or
    // later the card the composer chose.
    std::string card_path;
    // The current directory at start; later the composer's working directory.
    std::string working_dir;

    bool self_start = false;        // the command line was empty; cleared once the window started
    bool marker_found = false;      // the marker search found a card after the card marker
    bool no_exit_notice = false;    // running as the composer: no end-of-card notice at exit
    // Whether the MIDI sequencer can play is asked the first time music
    // needs the answer (midi_unavailable() in sound.h), not at start:
    // asking opens the audio device and loads the soundfont, which would
    // hold up the first picture. Start-up sets the question; the answer is
    // kept from then on.
    std::function<bool()> midi_probe;
    std::optional<bool> midi_answer;
    bool closing = false;           // the main window is closing: no more steps, no stage painting

    // The hold line offered for frames without a delay (at most 18 characters).
    std::string last_hold;

    // Size of the last background that sized the window; zeroed when play starts.
    std::uint16_t stage_width = 0;
    std::uint16_t stage_height = 0;

    // Set while a picture is read only for its colours; player steps then
    // leave the actor lists alone.
    bool palette_capture = false;

    // Non-zero: stage painting is skipped (1 while printing, or the actor
    // whose next pose the stage waits for).
    int paint_hold = 0;

    // Mode flags of the main window.
    bool edit_mode = false;        // the composer's main list is on screen
    bool visual_mode = false;      // the Vazere Zidirire is on screen
    bool visual_saved = false;     // visual_mode set aside while a card plays from it
    bool preview_pending = false;  // card_path names the preview card "~PREVIEW.VLN"
};

inline ProgramState& program()
{
    static ProgramState state;
    return state;
}

} // namespace player
