#pragma once
// The card compiler: turns one playlist line into blocks of the card being
// built, rewriting labels, actor names, repeated files and text files into
// card offsets. build_card (build_card.h) runs it over every line.

#include <string>
#include <string_view>

namespace cardfile {

class CardBuild;

// Compiles `line` into the output of `build` (its state says which pass and
// line it is). Returns 1 to go on, 0 to stop the build; the reason has been
// shown in a message box.
int compile_line(CardBuild& build, std::string line);

// Texts of the compiler's messages.
inline constexpr std::string_view file_not_preloaded = "Above file not in prior preload group";
inline constexpr std::string_view undefined_loop_label = "Undefined loop label.";
inline constexpr std::string_view move_out_of_sequence = ">move out of sequence - delete?";
inline constexpr std::string_view actor_not_defined = "Actor not defined before '>start' cmd.";   // string 881
inline constexpr std::string_view too_many_files = "Too many files.";
inline constexpr std::string_view line_too_long = "Line too long for a card: at most 254 characters.";
inline constexpr std::string_view colors_not_first = "The >colors line must come before every line that writes to the card; its colours are not used.";

} // namespace cardfile
