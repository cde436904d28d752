/*
 * Maps command words to commands and to the facts needed to carry them out. One constant table
 * serves both directions: a word is searched for row by row, while a command's numeric value leads
 * straight to its row. That second path depends on the rows following the enumeration, which is
 * checked at compile time. split_command joins the steps for a whole line, taking off the first
 * word and looking it up.
 */
#include "language/command_table.h"

#include <array>

#include "language/playlist_line.h"
#include "language/words.h"

namespace language {

namespace {

using A = Arguments;
using C = Command;

// Both flags default to false, so only rows that set one spell it out.
constexpr CommandInfo entry(std::string_view word, Command command, Arguments arguments,
                            bool starts_group = false, bool composer_mark = false)
{
    return {word, command, arguments, starts_group, composer_mark};
}

// A new command needs its enumerator and its row at the same position in both lists.
constexpr std::array commands{
    entry(">DELAY", C::delay, A::plain),
    entry(">WAIT", C::wait, A::none),
    entry(">COLORS", C::colors, A::text),
    entry(">ACTOR", C::actor, A::words, true),
    entry(">PRELOAD", C::preload, A::none, true),
    entry(">END", C::end, A::words),
    entry(">EXIT", C::exit, A::rest),
    entry(">LOOP", C::loop, A::reference),
    entry(">REPFIL", C::repfil, A::reference),
    entry(">START", C::start, A::words),
    entry(">CLEAR", C::clear, A::rest),
    entry(">CLEARALL", C::clearall, A::none),
    entry(">MOVE", C::move, A::words),
    entry(">MOVETO", C::moveto, A::words),
    entry(">MOVEBY", C::moveby, A::words),
    entry(">ZOOM", C::zoom, A::words),
    entry(">PAUSE", C::pause, A::plain),
    entry(">POSETIME", C::posetime, A::plain),
    entry(">WAITALL", C::waitall, A::none),
    entry(">REPEAT", C::repeat, A::plain),
    entry(">SIMULTANEOUS", C::simultaneous, A::none),
    entry(">SETUP", C::setup, A::none),
    entry(">TRANSPARENT", C::transparent, A::words),
    entry(">MAXWIN", C::maxwin, A::none),
    entry(">TITLE", C::title, A::text),
    entry(">TEXT", C::text, A::text),
    entry(">BIGTEXT", C::bigtext, A::text),
    entry(">CLICK", C::click, A::plain),
    entry(">NOCLICK", C::noclick, A::none),
    entry(">SUSPEND", C::suspend, A::none),
    entry(">RESUME", C::resume, A::words),
    entry(">BACKSTOP", C::backstop, A::none),
    entry(">BACK", C::back, A::rest),
    entry(">HOURGLASS", C::hourglass, A::none),
    entry(">GRABBABLE", C::grabbable, A::rest),
    entry(">UNGRABBABLE", C::ungrabbable, A::rest),
    entry(">SET", C::set, A::words),
    entry(">IF", C::if_, A::words),
    entry(">ON", C::on, A::words),
    entry(">SIGNAL", C::signal, A::words),
    entry(">TIMEZERO", C::timezero, A::none),
    entry(">TIME", C::time, A::plain),
    entry(">XYVEC", C::xyvec, A::words),
    entry(">PRINT", C::print, A::none),
    entry(">EDIT", C::edit, A::rest),
    entry(">VISUAL", C::visual, A::none, false, true),
    entry(">CUSTOM", C::custom, A::text, false, true),
    entry(">SAMPLE", C::sample, A::text, false, true),
};

// command_info indexes the table by the enumeration's value.
constexpr bool table_in_enum_order()
{
    // Row i holds value i + 1 because unknown is 0 and has no row: delay is 1 in row 0, move is 13
    // in row 12.
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (static_cast<std::size_t>(commands[i].command) != i + 1) return false;
    return true;
}
static_assert(table_in_enum_order(), "command table must list the commands in enumeration order");
// The order check covers only rows that exist; this one fails when rows are missing at the end.
static_assert(static_cast<std::size_t>(Command::sample) == commands.size());

} // namespace

std::span<const CommandInfo> command_table() { return commands; }

const CommandInfo* find_command_info(std::string_view word)
{
    // Whole words are compared, so ">TIME" does not match ">TIMEZERO" and row order does not
    // matter here.
    for (const auto& c : commands)
        if (equal_ignoring_case(word, c.word)) return &c;
    return nullptr;
}

Command find_command(std::string_view word)
{
    const CommandInfo* info = find_command_info(word);
    return info ? info->command : Command::unknown;
}

const CommandInfo* command_info(Command command)
{
    const auto i = static_cast<std::size_t>(command);
    // Also turns away values beyond the last row, which a cast could produce.
    if (i == 0 || i > commands.size()) return nullptr;
    return &commands[i - 1];
}

CommandLine split_command(std::string_view line)
{
    CommandLine out;
    // next_word moves line past the word, so the arguments must be copied after this call.
    out.word = std::string(next_word(line));
    out.arguments = std::string(line);
    out.command = find_command(out.word);
    return out;
}

} // namespace language
