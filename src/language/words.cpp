/*
 * Takes words off the front of a text, shortening the caller's text as it goes; the string version
 * works through the view version.
 */
#include "language/words.h"

namespace language {

std::string_view next_word(std::string_view& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);

    const std::string_view head = text.substr(0, word_limit);
    const std::size_t space = head.find(' ');
    if (space != std::string_view::npos) {
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space + 1);
        return word;
    }
    if (text.size() < word_limit) {
        const std::string_view word = text;
        text = {};
        return word;
    }
    // Too long to be a word: the rest of the line goes with it.
    text = {};
    return {};
}

std::string next_word(std::string& text)
{
    std::string_view rest = text;
    std::string word(next_word(rest));
    // The rest is the tail of text, so the size difference is what was used: "ab cd" leaves "cd",
    // and 5 - 2 = 3 characters go.
    text.erase(0, text.size() - rest.size());
    return word;
}

} // namespace language
