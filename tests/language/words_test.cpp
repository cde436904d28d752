#include "language/words.h"

#include <gtest/gtest.h>

namespace language {
namespace {

struct WordCase {
    std::string text;
    std::string word;
    std::string rest;
};

TEST(NextWord, TakesTheFirstWordOff)
{
    const std::string w62(62, 'A');
    const std::string w63(63, 'B');
    const WordCase cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"ONE", "ONE", ""},
        {"ONE TWO", "ONE", "TWO"},
        {"  ONE TWO", "ONE", "TWO"},
        {"ONE   TWO", "ONE", "  TWO"},        // only one space goes with the word
        {"ONE ", "ONE", ""},
        {"ONE\tTWO", "ONE\tTWO", ""},          // tabs do not separate words
        {w62, w62, ""},                        // 62 characters up to the end: a word
        {w62 + " NEXT", w62, "NEXT"},          // space at the 63rd character: a word
        {w63, "", ""},                         // 63 characters: not a word
        {w63 + " NEXT WORDS", "", ""},         // and the rest of the line goes with it
        {"  " + w63 + " NEXT", "", ""},        // leading spaces do not count
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(next_word(text), c.word) << '"' << c.text << '"';
        EXPECT_EQ(text, c.rest) << '"' << c.text << '"';

        std::string_view view = c.text;
        EXPECT_EQ(next_word(view), c.word) << '"' << c.text << '"';
        EXPECT_EQ(view, c.rest) << '"' << c.text << '"';
    }
}

TEST(NextWord, ReadsALineWordByWord)
{
    std::string line = ">MOVE 1  10 20 0 0 150 DRAW";
    std::vector<std::string> words;
    while (!line.empty()) words.push_back(next_word(line));
    EXPECT_EQ(words, (std::vector<std::string>{">MOVE", "1", "10", "20", "0", "0", "150", "DRAW"}));
}

TEST(NextWord, ALongWordEmptiesTheRestOfALine)
{
    std::string line = ">SET " + std::string(70, 'N') + " 5";
    EXPECT_EQ(next_word(line), ">SET");
    EXPECT_EQ(next_word(line), "");
    EXPECT_EQ(line, "");
}

} // namespace
} // namespace language
