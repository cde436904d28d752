/*
 * Checks the first look at a playlist line: its kind from the first character, a file's kind from
 * the end of its name, and the upper-casing and comparison of text. These functions work on raw
 * bytes without trimming, so a stray space changes the answer, and letter case is ignored for
 * ASCII letters alone.
 */
#include "language/playlist_line.h"

#include <gtest/gtest.h>

namespace language {
namespace {

TEST(PlaylistLine, KindByFirstCharacter)
{
    struct Case {
        const char* line;
        LineKind kind;
    };
    // The first character decides by itself: " >DELAY 2" is inert even though a command follows
    // the space.
    const Case cases[] = {
        {"", LineKind::inert},
        {" >DELAY 2", LineKind::inert},          // a leading space makes any line inert
        {";>DELAY 2", LineKind::comment},
        {"#START", LineKind::label},
        {">delay 2", LineKind::command},
        {"BIRD.GIF", LineKind::file},
        {"\tBIRD.GIF", LineKind::file},          // a tab is not a space
        {"C:\\CARDS\\BIRD.GIF", LineKind::file},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_line(c.line), c.kind) << '"' << c.line << '"';
}

TEST(PlaylistLine, FileKindByLastThreeCharacters)
{
    struct Case {
        const char* name;
        FileKind kind;
    };
    // "MOVIE.MIDI" ends in "IDI", which matches no kind, while "XGIF" ends in "GIF" and does.
    const Case cases[] = {
        {"BIRD.GIF", FileKind::gif},    {"bird.gif", FileKind::gif},   {"Song.Wav", FileKind::wav},
        {"BACK.BMP", FileKind::bmp},    {"TUNE.MID", FileKind::mid},   {"SETUP.EXE", FileKind::exe},
        {"TYPES.REG", FileKind::reg},   {"NOTE.TXT", FileKind::other}, {"CLIP.AVI", FileKind::other},
        {"GIF", FileKind::gif},         // only the last three characters count, not a dot
        {"XGIF", FileKind::gif},
        {"IF", FileKind::other},        // too short
        {"", FileKind::other},
        {"BIRD.GIF ", FileKind::other}, // a trailing space is part of the name
        {"MOVIE.MIDI", FileKind::other},
    };
    for (const auto& c : cases) EXPECT_EQ(file_kind(c.name), c.kind) << '"' << c.name << '"';
}

TEST(PlaylistLine, UpperCaseUpToFirstQuote)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // Text from the first quote to the end of the line keeps its case, even after a later quote:
    // "hi" and "now" stay as they are in the second row.
    const Case cases[] = {
        {">title \"Happy Birthday\"", ">TITLE \"Happy Birthday\""},
        {">text 1 at 10 20 \"Say \"hi\" now\"", ">TEXT 1 AT 10 20 \"Say \"hi\" now\""},
        {"#Start", "#START"},
        {">DeLaY 1.5 seconds", ">DELAY 1.5 SECONDS"},
        {"\"all quoted", "\"all quoted"},
        {"", ""},
        {"caf\xe9.gif", "CAF\xe9.GIF"},  // only ASCII letters change
    };
    for (const auto& c : cases) {
        // The function changes its argument in place, so it gets a copy of the row's text.
        std::string line = c.line;
        upper_case_before_quote(line);
        EXPECT_EQ(line, c.expected);
    }
}

TEST(PlaylistLine, EqualIgnoringCase)
{
    EXPECT_TRUE(equal_ignoring_case("bird.wav", "BIRD.WAV"));
    EXPECT_TRUE(equal_ignoring_case("", ""));
    EXPECT_FALSE(equal_ignoring_case("BIRD.WAV", "BIRD.WAV "));
    EXPECT_FALSE(equal_ignoring_case("A", "B"));
    // These bytes are a small and a capital e with acute accent in Latin-1; a comparison that
    // followed such a locale would call them equal.
    EXPECT_FALSE(equal_ignoring_case("\xe9", "\xc9"));  // ASCII only
}

} // namespace
} // namespace language
