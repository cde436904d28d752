#pragma once
// Text messages: the >TEXT and >BIGTEXT command lines that fill the ten text
// slots (player/text_slots.h), the text buffer they share, the splice of
// variable values into a text, and the drawing of the slots on the stage.
//
// The text buffer holds the text one step is gathering: >BIGTEXT lines add
// to it, >TEXT takes it. The step reader empties it at the start of every
// step. The on-stage text editor keeps the text it edits there as well.
// Each player owns one buffer and one caret (player/player.h).

#include "platform/surface.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace player {

class Player;

// 8 KB with the terminating zero the buffer was made for.
inline constexpr std::size_t text_buffer_capacity = 8191;
// A text file named by FILE is read up to this many bytes.
inline constexpr std::size_t text_file_limit = 8190;
// Font heights beyond this many pixels either way are taken as this many:
// larger letters cover no stage, and measuring them would stall a step.
inline constexpr int text_height_limit = 1000;
// Default font height of a message.
inline constexpr int default_text_height = 30;

inline constexpr std::string_view text_range_text = "Out of range text block number.";
inline constexpr std::string_view no_memory_text = "Too many zooms, moves, actors, text, etc.";

struct TextBuffer {
    std::string text;   // lines separated by carriage returns; at most text_buffer_capacity

    void clear() { text.clear(); }
    // Adds as much of `more` as still fits.
    void append(std::string_view more);
    // Replaces the text by as much of `with` as fits.
    void assign(std::string_view with);
};

// The caret of the on-stage text editor: the slot being edited (-1 none),
// whether the blinking caret is in its shown phase, and its place in the
// slot's text (a character index).
struct TextCaret {
    int slot = -1;
    bool shown = false;
    std::size_t position = 0;
};

// Sets a text slot from a >TEXT line (or from its text after the command
// word): the options before the first double quote, or BIGTEXT (the text
// buffer as gathered) or FILE offset (the unpacked text file whose block
// starts there, among the first `file_count` files). `slot` -1 takes the
// slot number from the line. Returns the slot set, or -1 when the FILE
// offset names no unpacked file or no memory was left for the text (the
// item then ends).
int set_text_slot(Player& p, std::string_view line, int file_count, int slot = -1);

// >BIGTEXT: adds the quoted text of the line (the text after the command
// word) to the text buffer, after a carriage return when it holds text.
void gather_bigtext(Player& p, std::string_view line);

// Replaces each backquote and the word after it (up to the next blank, and
// that blank) by the word's value as an expression, in decimal.
std::string splice_values(const Player& p, std::string_view text);

// Draws the ten slots transparently onto the stage, slot 9 last, and
// records their extents; the editor's caret is drawn in its shown phase.
void draw_text_slots(Player& p, platform::Surface& stage);

} // namespace player
