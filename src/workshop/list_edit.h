#pragma once
// The main list as the workshop reads and changes it: the composer's list
// operations on the composer's state it is handed.

#include "composer/composer_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace workshop {

int line_count(const composer::ComposerState& composer);
std::string line_text(const composer::ComposerState& composer, int index);
std::vector<std::string> all_lines(const composer::ComposerState& composer);
void delete_line(composer::ComposerState& composer, int index);
void select_line(const composer::ComposerState& composer, int index);

// Inserts a line at `index`, whatever the composer's insertion index was
// before (it is kept).
void insert_at(composer::ComposerState& composer, int index, std::string_view text);

} // namespace workshop
