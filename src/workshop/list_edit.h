#pragma once
// Inserting a line at a given index of the main list, whatever the
// composer's insertion index was before.

#include <string_view>

namespace composer {
struct ComposerState;
}

namespace workshop {

void insert_at(composer::ComposerState& s, int index, std::string_view text);

} // namespace workshop
