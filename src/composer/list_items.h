#pragma once
// The raw items of list box 100, below the main-list operations: they
// change the list without touching the selection rules, the insertion
// index, card_saved or the undo history. Only main_list.cpp and
// undo_history.cpp use them.

#include <string>
#include <string_view>
#include <vector>

namespace composer {
struct ComposerState;
}

namespace composer::items {

// Inserts at `index` (clamped to the count) and gives image lines their
// height; returns the index used.
int insert(ComposerState& s, int index, std::string_view text);
bool erase(ComposerState& s, int index);
void set_all(ComposerState& s, const std::vector<std::string>& lines);

} // namespace composer::items
