#pragma once
// vorlin --render CARD --frames DIR [--until SECONDS] [--click X,Y@SECONDS ...]
//                                   [--drag X1,Y1-X2,Y2@SECONDS ...] [--audio FILE.wav]
//
// Plays a card on the headless platform's virtual clock (no real waiting)
// and writes a PNG of the window's client area at every paint of the stage:
// DIR/000000.png, DIR/000001.png, ..., and DIR/index.txt with one line per
// picture, the hundredths of a second since play started and its name
// ("150 000001.png"). Clicks are client pixels, pressed and released at
// their time. A drag presses at its first point, moves to the second in
// steps of at most 4 pixels and releases there, all at its time. Play
// stops when the card ends, when no thread can run again and no click or
// drag is waiting, or at --until (120 seconds unless given).
// --audio FILE.wav records what the card plays (WAV sounds and MIDI music,
// mixed, 44.1 kHz 16-bit stereo) on the same clock, from the start of play
// to its end and on while a sound still sounds (platform/audio.h).
// A page the card prints is written as DIR/print-1.png, DIR/print-2.png, ...
// and named in the index at its time; nothing goes to a printer. The bounds
// of a render (--until, the picture cap, repeated messages) are in
// shell/render_limits.h.

#include "shell/render_limits.h"

#include "platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

struct RenderClick {
    platform::Point at;
    std::uint32_t hundredths = 0;   // since play started
};

struct RenderDrag {
    platform::Point from;
    platform::Point to;
    std::uint32_t hundredths = 0;   // since play started
};

// The most a drag's mouse moves at a time, in pixels along each axis.
inline constexpr int drag_step = 4;

struct RenderOptions {
    std::string card;
    std::string frames;                 // the directory for the pictures (made when missing)
    std::uint32_t until_hundredths = 12000;
    // Play stops, saying so, once this many pictures (frames and printed
    // pages) are written.
    std::size_t max_frames = default_max_frames;
    std::vector<RenderClick> clicks;
    std::vector<RenderDrag> drags;
    // False: every paint is still composed and captured, but no PNG and no
    // index are written (to time the player apart from the PNG encoder).
    bool write_pictures = true;
    std::string audio;                  // FILE.wav: what the card plays is recorded there
};

struct RenderFrame {
    std::uint32_t hundredths = 0;
    std::string name;   // "000001.png"
};

struct RenderReport {
    bool played = false;          // the card started to play
    bool write_failed = false;    // a picture or the index could not be written (said on stderr)
    bool frame_cap_reached = false;   // play was stopped at max_frames (said on stderr)
    std::vector<RenderFrame> frames;
    std::vector<RenderFrame> prints;  // the printed pages ("print-1.png")
    std::uint32_t ended_at = 0;   // hundredths since play started when play stopped
    bool card_ended = false;      // the card itself ended (>EXIT of its thread)
    std::string caption;          // the window's caption when play stopped
};

// Plays the card as described above. Messages go to the message box handler.
RenderReport render_card(const RenderOptions& options);

// The batch command: 0 when the card was played, 1 when it could not be
// opened, showed no frame, was stopped at the picture cap or a picture
// could not be written, 2 when the words were wrong.
int render_command(const std::vector<std::string>& args);

} // namespace shell
