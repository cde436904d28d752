// The line tests and texts of the frame editor.

#include "workshop/frame_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Table-driven checks of the frame editor's line helpers on plain strings, with no stage or
// fixture; each failure names its input, and the remaining rows still run.
struct HundredthsCase {
    int value;
    const char* text;
};

TEST(FormatHundredths, WritesABlankAndTheSeconds)
{
    // Whole seconds drop the decimals, so 300 gives " 3"; any other value keeps two digits, so 250
    // gives " 2.50" and 7 gives " 0.07".
    const HundredthsCase cases[] = {{7, " 0.07"}, {100, " 1"}, {205, " 2.05"}, {250, " 2.50"}, {300, " 3"}, {0, " 0"}, {235, " 2.35"}};
    for (const auto& c : cases) EXPECT_EQ(workshop::format_hundredths(c.value), c.text) << c.value;
}

struct WordCase {
    const char* line;
    const char* word;
    bool found;
};

TEST(HasWord, FindsOptionsOnlyAsWholeWords)
{
    // A match inside a longer word must fail: "at" in "cat", "draw" in "#drawings", "loop" in
    // "#loops". Case counts too.
    const WordCase cases[] = {
        {">start 1 cat", "at", false},          {">start 1 cat at 5 5 0 0", "at", true},
        {">move 1 0 0 0 0 0 next", "next", true}, {">move 1 0 0 0 0 0 nextdoor", "next", false},
        {">move 1 0 0 0 0 0 draw", "draw", true}, {">move 1 0 0 0 0 0 next loop #drawings", "draw", false},
        {">move 1 0 0 0 0 0 next loop #b", "loop", true}, {">move 1 0 0 0 0 0 next #loops", "loop", false},
        {">move 1 0 0 0 0 0 DRAW", "draw", false},
    };
    for (const auto& c : cases) EXPECT_EQ(workshop::has_word(c.line, c.word), c.found) << c.line << " / " << c.word;
    // The blank after the word is not part of the result.
    EXPECT_EQ(workshop::text_after_word(">move 1 0 0 0 0 0 next loop #b", "loop"), "#b");
}

struct BlockCase {
    const char* line;
    bool opens;
    bool closes;
};

TEST(DefinitionBlocks, AreMarkedByPrefixesOfExactCase)
{
    // No word boundary is needed after the prefix, so ">endx" closes a block, but a leading blank
    // stops the match.
    const BlockCase cases[] = {{">actor DOG", true, false},  {">preload", true, false}, {">ACTOR DOG", false, false},
                               {">end DOG", false, true},    {">endx", false, true},    {">END", false, false},
                               {" >actor", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(workshop::opens_block(c.line), c.opens) << c.line;
        EXPECT_EQ(workshop::closes_block(c.line), c.closes) << c.line;
    }
}

} // namespace
