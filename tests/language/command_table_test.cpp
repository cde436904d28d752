/*
 * Checks the command table and the lookups over it: from a word to a command, from a command to
 * its entry, and from a whole line to command, word and arguments. Two tests walk the table
 * itself, so a new entry is tested as soon as it is added, while the others use fixed lists of
 * words and lines.
 */
#include "language/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace language {
namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

TEST(CommandTable, EveryWordIsFoundInAnyCase)
{
    std::set<std::string_view> words;
    for (const CommandInfo& info : command_table()) {
        // insert() reports false for a word already in the set, which catches two entries with the
        // same spelling.
        EXPECT_TRUE(words.insert(info.word).second) << "twice: " << info.word;
        EXPECT_EQ(find_command(info.word), info.command) << info.word;
        EXPECT_EQ(find_command(lower(info.word)), info.command) << info.word;
        // Addresses are compared, so command_info must return the table's own entry and not a
        // copy. Two entries sharing one command would also fail here, since one pointer cannot
        // equal both.
        EXPECT_EQ(command_info(info.command), &info) << info.word;
    }
    // Adding or removing a command means changing this number too.
    EXPECT_EQ(words.size(), 48u);
    EXPECT_EQ(find_command(">ClearAll"), Command::clearall);
}

TEST(CommandTable, WordsThatAreNoCommand)
{
    // Near misses: a prefix (">DELA"), a longer word (">DELAYS"), a missing '>' and stray spaces.
    // find_command does not trim, so " >END" is unknown.
    for (const char* word : {"", ">", "#START", ">DELAYS", ">DELA", "DELAY", ">MOVE2", " >END", ">SET "})
        EXPECT_EQ(find_command(word), Command::unknown) << '"' << word << '"';
    EXPECT_EQ(command_info(Command::unknown), nullptr);
    EXPECT_EQ(find_command_info(">NOSUCH"), nullptr);
}

TEST(CommandTable, Marks)
{
    for (const CommandInfo& info : command_table()) {
        const bool group = info.command == Command::actor || info.command == Command::preload;
        const bool mark = info.command == Command::visual || info.command == Command::custom ||
                          info.command == Command::sample;
        EXPECT_EQ(info.starts_group, group) << info.word;
        EXPECT_EQ(info.composer_mark, mark) << info.word;
    }
    for (Command c : {Command::clear, Command::exit, Command::back, Command::grabbable, Command::ungrabbable,
                      Command::edit})
        EXPECT_EQ(command_info(c)->arguments, Arguments::rest) << command_info(c)->word;
    for (Command c : {Command::delay, Command::time, Command::pause, Command::posetime, Command::repeat,
                      Command::click})
        EXPECT_EQ(command_info(c)->arguments, Arguments::plain) << command_info(c)->word;
}

TEST(CommandTable, SplitCommand)
{
    struct Case {
        const char* line;
        Command command;
        const char* word;
        const char* arguments;
    };
    // The word comes back as written, so ">if" stays in lower case although the command is found.
    const Case cases[] = {
        {">DELAY 1.5 SECONDS", Command::delay, ">DELAY", "1.5 SECONDS"},
        {">if X>2 >EXIT", Command::if_, ">if", "X>2 >EXIT"},
        {">EXIT", Command::exit, ">EXIT", ""},
        {"#START", Command::unknown, "#START", ""},        // a label matches no command
        {">FROBNICATE 1 2", Command::unknown, ">FROBNICATE", "1 2"},
        {"", Command::unknown, "", ""},
    };
    for (const auto& c : cases) {
        const CommandLine cl = split_command(c.line);
        EXPECT_EQ(cl.command, c.command) << c.line;
        EXPECT_EQ(cl.word, c.word) << c.line;
        EXPECT_EQ(cl.arguments, c.arguments) << c.line;
    }
    // The '>' and 63 letters make 64 characters, too long for a word. The arguments must then be
    // empty as well, not "1".
    const CommandLine too_long = split_command(">" + std::string(63, 'A') + " 1");
    EXPECT_EQ(too_long.command, Command::unknown);
    EXPECT_EQ(too_long.word, "");
    EXPECT_EQ(too_long.arguments, "");
}

} // namespace
} // namespace language
