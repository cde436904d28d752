#pragma once
// The command words of the playlist language, as data the player dispatches on.
//
// A command line is ">" and a command word, then its arguments. The word is
// compared without regard to case (the compiler puts it in upper case, but a
// card may come from elsewhere). A word that is not in the table is
// `Command::unknown`: the player ignores the line, and a label line ("#...")
// matches no command either.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace language {

enum class Command : std::uint8_t {
    unknown,
    // timing (the compiler turns these into timing blocks)
    delay, wait,
    // card structure and reading
    colors, actor, preload, end, exit, loop, repfil,
    // actors and motion
    start, clear, clearall, move, moveto, moveby, zoom, pause, posetime, waitall,
    repeat, simultaneous, setup,
    // stage and text
    transparent, maxwin, title, text, bigtext,
    // interaction
    click, noclick, suspend, resume, backstop, back, hourglass, grabbable, ungrabbable,
    // variables, conditions, signals and time
    set, if_, on, signal, timezero, time, xyvec,
    // other
    print, edit,
    // composer marks the player ignores
    visual, custom, sample,
};

// How a command takes its arguments.
enum class Arguments : std::uint8_t {
    none,        // nothing
    words,       // words read one by one with next_word; numbers may be expressions
    rest,        // the whole remaining text is one expression, absent meaning 0 / the default
    plain,       // plain decimal numbers or seconds, never expressions
    text,        // a quoted text and/or option words
    reference,   // a label reference or a card offset written by the compiler
};

struct CommandInfo {
    std::string_view word;   // as the compiler writes it, ">" included
    Command command;
    Arguments arguments;
    bool starts_group;       // >ACTOR, >PRELOAD: the card's own reading skips to >END
    bool composer_mark;      // >VISUAL, >CUSTOM, >SAMPLE: the player ignores it
};

// Every command, in the order of the language's command table.
std::span<const CommandInfo> command_table();

// The table entry of a command word (">delay", ">DELAY", ...), or nullptr.
const CommandInfo* find_command_info(std::string_view word);

// The command of a word, `Command::unknown` when it names none.
Command find_command(std::string_view word);

// The table entry of a command (never null for a command other than unknown;
// nullptr for unknown).
const CommandInfo* command_info(Command command);

// A command line taken apart: its first word (taken with next_word, so a first
// word of 63 or more characters leaves word, arguments and command empty) and
// the text after it, which the command reads word by word.
struct CommandLine {
    Command command = Command::unknown;
    std::string word;
    std::string arguments;
};

CommandLine split_command(std::string_view line);

} // namespace language
