#pragma once
// TEXTOPTS, the text style dialog: bold, italic, underline, serifs, the
// size and the colour of a message, shown on "Sample 123..".

#include "platform/colour_dialog.h"

#include "player/text_slots.h"

#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

inline constexpr std::string_view text_sample = "Sample 123..";
// The size box takes a whole number of pixels in this range.
inline constexpr int smallest_text_size = 1;
inline constexpr int largest_text_size = 1000;
inline constexpr std::string_view text_size_text = "Size must be a whole number from 1 to 1000.";

struct TextStyleAnswer {
    bool ok = false;
    std::string size_text;   // the size as typed
};

// Runs TEXTOPTS on `slot`, whose font and colour follow the dialog as the
// user changes them (also when the answer is Cancel; the caller then
// drops them). The colour chooser's custom colours are the state's.
TextStyleAnswer ask_text_style(ComposerState& s, player::TextSlot& slot);

// The size box's text as a font height, or nothing when it is not a
// whole number in range.
std::optional<int> text_size_of(std::string_view typed);

} // namespace composer
