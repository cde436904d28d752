#pragma once
// The word reader every command uses to take its arguments off a line.
//
// Words are separated by one or more spaces (tabs are ordinary characters).
// A word has at most 62 characters: a text whose first 63 characters hold
// neither a space nor the text's end is not a word, and reading it empties the
// whole text and yields an empty word, so every word fits a 64-byte buffer.

#include <cstddef>
#include <string>
#include <string_view>

namespace language {

// Characters looked at for the end of a word; a word is shorter than this.
inline constexpr std::size_t word_limit = 63;

// Takes the first word off `text` in place:
//  1. leading spaces are removed;
//  2. a space among the first 63 characters ends the word; the word and that
//     one space are removed (further spaces stay for the next call);
//  3. the text ending among the first 63 characters makes the whole text the
//     word, and the text becomes empty;
//  4. otherwise the text becomes empty and the word is empty.
// The view version returns a view into the original text.
std::string_view next_word(std::string_view& text);
std::string next_word(std::string& text);

} // namespace language
