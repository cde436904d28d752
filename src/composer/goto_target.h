#pragma once
// Choosing the line a loop (or a click) goes to: the user picks a line,
// which gets a label when it has none, and `prefix` followed by the label
// is inserted at the insertion index.

#include <string_view>

namespace composer {

struct ComposerState;

// Labels are shorter than this.
inline constexpr std::size_t label_limit = 15;

// Returns false when the user cancelled (nothing changed).
bool select_goto_target(ComposerState& s, std::string_view prompt, std::string_view prefix);

} // namespace composer
