#pragma once
// The playlist lines the frame editor reads and writes, as texts: which
// lines open and close definition blocks, which are holds, moves and
// starts, and the whole-word tests of a move or start line's options.

#include <string>
#include <string_view>

namespace workshop {

// A line that opens a definition block (">actor", ">preload", exact case).
bool opens_block(std::string_view line);
// A line that closes one (">end", exact case).
bool closes_block(std::string_view line);

// The first word, compared without letter case.
bool is_hold_line(std::string_view line);    // ">delay"
bool is_move_line(std::string_view line);    // ">move"
bool is_start_line(std::string_view line);   // ">start"
bool is_text_line(std::string_view line);    // ">text"

// `word` stands in `line` as a word of its own (blanks or the line's ends
// on both sides, exact case): "cat" holds no "at", "#drawings" no "draw".
bool has_word(std::string_view line, std::string_view word);
// Where that word starts; npos when it is not there.
std::size_t find_word(std::string_view line, std::string_view word);
// The text after the word `word` and the one blank after it; empty when
// the word is not there.
std::string_view text_after_word(std::string_view line, std::string_view word);

// Words of a line from the first, as next_word takes them (0 the command word).
std::string word_of(std::string_view line, int index);

// A blank and value / 100, with "." and two digits when value % 100 is not
// 0: 250 gives " 2.50", 205 " 2.05", 300 " 3", 7 " 0.07".
std::string format_hundredths(int value);

} // namespace workshop
