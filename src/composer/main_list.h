#pragma once
// The main list: the playlist being edited, one item of list box 100 per
// line, the last one always meant to be the empty terminator. Everything
// in the composer and the Vazere Zidirire reads and changes the list
// through these operations and no other way.
//
// The selection is the cursor: new lines go before the selected line, or
// before the last line when nothing is selected. Every change is recorded
// in the undo history (composer/undo_history.h).

#include <string>
#include <string_view>
#include <vector>

namespace composer {

struct ComposerState;

// Lines longer than this are cut (with a message) when inserted.
inline constexpr std::size_t line_capacity = 255;
// Height of an image line's item; other items keep the list's own height.
inline constexpr int image_item_height = 52;

int line_count(const ComposerState& s);

// The selected index and its text; with nothing selected the last index
// (count - 1, -1 for an empty list) and an empty text.
int get_selection(const ComposerState& s, std::string* text = nullptr);

// Inserts `text` at the insertion index (-1: at the selection; clamped to
// the count), selects the line after it and moves the insertion index
// there; clears card_saved.
void insert_line(ComposerState& s, std::string_view text);
// Only the clamping, the selection and clearing card_saved.
void insert_line(ComposerState& s);
void insert_joined(ComposerState& s, std::string_view first, std::string_view second);

// Searches the lines after max(start, 0) to the end, then from the top up
// to it, letter case ignored; -1 when nothing matches or the match lies
// before `start`.
enum class FindMode { prefix, exact };
int find_line(const ComposerState& s, FindMode mode, int start, std::string_view text);

// Copies line i; false when i is outside the list.
bool get_line(const ComposerState& s, int index, std::string& text);
std::string line_text(const ComposerState& s, int index);
void delete_line(ComposerState& s, int index);
void select_line(const ComposerState& s, int index);
// The first index at or after `index` whose line is not ">clearall"
// (letter case ignored); the count when none.
int skip_clearall(const ComposerState& s, int index);

// All lines in order.
std::vector<std::string> all_lines(const ComposerState& s);
// Makes the list hold exactly `lines` (New, loading a playlist); the undo
// history starts afresh.
void load_lines(ComposerState& s, const std::vector<std::string>& lines);
// Makes the list hold `lines` as one change that Undo takes back whole
// (a conversion of the loaded lines, for example).
void replace_all_lines(ComposerState& s, const std::vector<std::string>& lines);

} // namespace composer
