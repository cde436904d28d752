// Line tests of the frame editor. The block markers are prefixes of exact
// case, as the card compiler reads them; command words ignore letter case.

#include "workshop/frame_lines.h"

#include "language/letter_case.h"
#include "language/words.h"

#include <cstdio>

namespace workshop {

namespace {

// substr shortens the count to what the line holds, so a line shorter than the prefix compares
// unequal.
bool starts_with(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool first_word_is(std::string_view line, std::string_view word)
{
    return language::same_ignoring_case(language::next_word(line), word);
}

} // namespace

bool opens_block(std::string_view line) { return starts_with(line, ">actor") || starts_with(line, ">preload"); }
bool closes_block(std::string_view line) { return starts_with(line, ">end"); }

bool is_hold_line(std::string_view line) { return first_word_is(line, ">delay"); }
bool is_move_line(std::string_view line) { return first_word_is(line, ">move"); }
bool is_start_line(std::string_view line) { return first_word_is(line, ">start"); }
bool is_text_line(std::string_view line) { return first_word_is(line, ">text"); }

std::size_t find_word(std::string_view line, std::string_view word)
{
    if (word.empty()) return std::string_view::npos;
    // A hit inside a longer word must not end the search, so it resumes one character on. For
    // "draw" in "#drawings draw" the hit at 1 fails because "#" stands before it, and the one at
    // 10 is returned.
    for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || line[at - 1] == ' ') && (end == line.size() || line[end] == ' ')) return at;
    }
    return std::string_view::npos;
}

bool has_word(std::string_view line, std::string_view word) { return find_word(line, word) != std::string_view::npos; }

std::string_view text_after_word(std::string_view line, std::string_view word)
{
    const std::size_t at = find_word(line, word);
    if (at == std::string_view::npos) return {};
    const std::size_t end = at + word.size();
    // When the word does not end the line, find_word has made sure a blank follows, so end + 1 is
    // at most the line's size and substr cannot throw. Further blanks stay in the result.
    return end == line.size() ? line.substr(end) : line.substr(end + 1);
}

std::string word_of(std::string_view line, int index)
{
    std::string_view word;
    // Each call takes one word off the front of the local view, so index 0 needs one pass. A
    // negative index makes none and gives an empty string.
    for (int i = 0; i <= index; ++i) word = language::next_word(line);
    return std::string(word);
}

std::string format_hundredths(int value)
{
    char text[32];
    const int rest = value % 100;
    // The remainder has the sign of value, so it is negated when negative: -250 gives " -2.50",
    // not " -2.-50".
    if (rest == 0)
        std::snprintf(text, sizeof text, " %d", value / 100);
    else
        std::snprintf(text, sizeof text, " %d.%02d", value / 100, rest < 0 ? -rest : rest);
    return text;
}

} // namespace workshop
