#include "cardfile/compile_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "cardfile/build_card.h"
#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/include_file.h"
#include "cardfile/marker_search.h"
#include "cardfile/palette_load.h"
#include "codecs/bmp_file.h"
#include "platform/message_box.h"
#include "language/command_table.h"
#include "language/expression.h"
#include "language/playlist_line.h"
#include "language/seconds.h"
#include "language/variables.h"
#include "language/words.h"

namespace cardfile {

namespace {

namespace box = platform::box;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "FILE name": the name is replaced by the offset of that included file.
void rewrite_file_reference(const BuildState& state, std::string& line)
{
    const std::size_t at = line.find("FILE ");
    if (at == std::string::npos) return;
    const std::string name = line.substr(at + 5);
    const long k = state.included.find(name);
    if (k < 0) {
        platform::message_box(file_not_preloaded, name, box::ok);
        return;
    }
    line = line.substr(0, at + 5) + std::to_string(state.included.offset(static_cast<std::size_t>(k)));
}

// "LOOP reference": the reference becomes its value in a field of eight
// characters, so the line has the same length in both passes and no offset
// moves between them.
void rewrite_loop_reference(BuildState& state, std::string& line)
{
    const std::size_t at = line.find("LOOP ");
    if (at == std::string::npos) return;
    const std::size_t field = at + 5;
    const std::string reference = line.substr(field);
    line += "        ";
    const std::int32_t value = language::evaluate(reference, state.variables);
    if (value != 0) {
        std::string digits = std::to_string(value);
        if (digits.size() < 8) digits.append(8 - digits.size(), ' ');
        line.replace(field, 8, digits);
        line.resize(field + digits.size());
        return;
    }
    state.forward_loop = true;
    state.unresolved_loops.push_back({state.line_index, reference});
    if (state.pass == 2)
        platform::message_box(undefined_loop_label, reference, box::ok | box::icon_exclamation);
    line.resize(field + 8);
}

// ">COLORS file": the card's screen descriptor, global colour table and the
// palette marker.
int compile_colors(CardBuild& build, const std::string& line)
{
    const std::string name = line.size() > 8 ? line.substr(8) : std::string();
    const std::string path = build.source_path(name);
    if (!build.is_source_file(name)) {
        platform::message_box(error_opening_file, name, box::ok);
        return 0;
    }
    BuildState& state = build.state();
    if (!state.palette_reader) state.palette_reader = std::make_unique<codecs::GifDecoder>();
    codecs::GifDecoder& palette = *state.palette_reader;
    if (!load_card_palette(palette, path, search_card_marker)) {
        // A GIF file that cannot be read has been reported by the loader; a
        // BMP file that cannot be read says nothing, so say it here.
        if (codecs::is_bmp_name(path)) platform::message_box(error_opening_file, name, box::ok);
        return 0;
    }
    CardOutput& out = build.output();
    if (out.screen_written) {
        // A second descriptor in mid-stream would break the card for every
        // reader; the palette marker still makes the card's colours apply.
        platform::message_box(colors_not_first, name, box::ok | box::icon_exclamation);
    } else {
        out.write_bytes(palette.screen().bytes.data(), palette.screen().bytes.size());
        out.write_bytes(palette.global_colours().data(), colour_table_bytes(palette.screen().packed()));
        out.screen_written = true;
    }
    out.write_palette_marker();
    return 1;
}

// The "n" of ">START n": its leading decimal digits.
int start_number(std::string_view words)
{
    const std::string_view first = language::next_word(words);
    int n = 0;
    for (char c : first) {
        if (c < '0' || c > '9' || n > 100000) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A ">move n" line that lies before the ">START n" line being compiled, with
// no ">end" line after it, is out of sequence: the author may delete it;
// otherwise the build stops.
bool check_move_order(BuildState& state, int n)
{
    if (!state.playlist) return true;
    char text[32];
    std::snprintf(text, sizeof text, ">move %d ", n);
    for (;;) {
        const long at = state.playlist->find_line(PlaylistLines::Match::prefix, -1, text);
        if (at < 0 || static_cast<std::size_t>(at) >= state.line_index) return true;
        if (state.playlist->find_line(PlaylistLines::Match::prefix, at, ">end") > at) return true;
        const auto answer = platform::message_box(move_out_of_sequence, text, box::yes_no | box::icon_exclamation);
        if (answer != platform::Answer::yes) return false;
        state.playlist->delete_line(static_cast<std::size_t>(at));
        if (state.line_index > 0) --state.line_index;
        state.playlist_edited = true;
    }
}

// ">START n actor [AT ...]": the actor name becomes the offset its >ACTOR
// line recorded.
int compile_start(BuildState& state, std::string& line)
{
    const std::size_t at = line.find(">START");
    std::string_view words = std::string_view(line).substr(at + 6);
    if (!check_move_order(state, start_number(words))) return 0;
    const std::string first(language::next_word(words));
    const std::string actor(language::next_word(words));
    const std::int32_t offset = language::evaluate(actor, state.variables);
    if (offset == 0) {
        platform::message_box(actor_not_defined, line, box::ok | box::icon_exclamation);
        return 0;
    }
    std::string rewritten = ">START " + first + " " + std::to_string(offset);
    if (const std::size_t at_word = line.find(" AT"); at_word != std::string::npos)
        rewritten += line.substr(at_word);
    line = rewritten;
    return 1;
}

int write_control_line(CardOutput& out, const std::string& line)
{
    if (line.size() > longest_control_line) {
        platform::message_box(line_too_long, line, box::ok | box::icon_exclamation);
        return 0;
    }
    out.write_card_block(control_tag, line);
    return 1;
}

// Whether the words after ">CLICK" are what the player reads: four plain
// numbers, the thread, the word LOOP and the label. A line without LOOP
// would make the label the word passed over and leave the region inert.
bool is_whole_click(std::string_view words)
{
    const auto plain_number = [](std::string_view w) {
        if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
        return !w.empty() && w.find_first_not_of("0123456789") == std::string_view::npos;
    };
    for (int i = 0; i < 4; ++i)
        if (!plain_number(language::next_word(words))) return false;
    const std::string_view thread = language::next_word(words);
    const std::string_view loop = language::next_word(words);
    const std::string_view label = language::next_word(words);
    const bool is_loop = loop.size() == 4 && std::equal(loop.begin(), loop.end(), "LOOP", [](char a, char b) {
                             return static_cast<char>(std::toupper(static_cast<unsigned char>(a))) == b;
                         });
    return !thread.empty() && is_loop && !label.empty();
}

// Warns about what the player would not read as the author meant: a
// command word it does not know, a >DELAY whose seconds are not a number.
void check_command(const CardBuild& build, std::string_view line)
{
    const language::CommandLine command = language::split_command(line);
    if (command.command == language::Command::unknown) {
        build.warn("unknown command word");
        return;
    }
    if (command.command == language::Command::click && !is_whole_click(command.arguments)) {
        build.warn("click line not read whole (x1 y1 x2 y2 thread LOOP label)");
        return;
    }
    if (command.command == language::Command::delay) {
        const std::string& a = command.arguments;
        const auto digit = [&a](std::size_t i) { return i < a.size() && a[i] >= '0' && a[i] <= '9'; };
        std::size_t at = a.find_first_not_of(' ');
        if (at != std::string::npos && a[at] == '.') ++at;
        if (!digit(at)) build.warn("seconds are not a number");
    }
}

int compile_command_or_label(CardBuild& build, std::string& line, bool label)
{
    BuildState& state = build.state();
    CardOutput& out = build.output();
    if (!label) check_command(build, line);
    if (!label && line.find('"') == std::string::npos) {
        rewrite_file_reference(state, line);
        rewrite_loop_reference(state, line);
    }
    if (!label && starts_with(line, ">COLORS")) return compile_colors(build, line);

    out.write_screen_once();
    if (!label) {
        // ">WAIT" ends its line as often as a blank follows it; either way it
        // waits (">WAITALL" is a command of its own).
        if (line == ">WAIT" || starts_with(line, ">WAIT ")) {
            out.write_wait();
            return 1;
        }
        if (starts_with(line, ">DELAY")) {
            const std::int32_t hold = language::seconds_in_hundredths(line.size() > 7 ? line.substr(7) : "");
            if (hold > longest_hold) out.write_wait();
            else out.write_delay(static_cast<std::uint16_t>(hold == 0 ? 1 : hold));
            return 1;
        }
    }
    if (line.find(">START") != std::string::npos && !compile_start(state, line)) return 0;
    if (label) state.variables.set(line, static_cast<std::int32_t>(out.offset()));
    if (!write_control_line(out, line)) return 0;

    std::string_view words = line;
    if (language::next_word(words) == ">ACTOR")
        state.variables.set(language::next_word(words), static_cast<std::int32_t>(out.offset()));
    return 1;
}

int compile_file_line(CardBuild& build, const std::string& line)
{
    IncludedFiles& included = build.state().included;
    CardOutput& out = build.output();
    if (const long k = included.find(line); k >= 0)
        return write_control_line(out, ">REPFIL " + std::to_string(included.offset(static_cast<std::size_t>(k))));
    if (!included.add(line)) {
        platform::message_box(too_many_files, product_caption, box::ok | box::icon_stop);
        return 0;
    }
    const std::size_t k = included.count() - 1;
    int result = 0;
    if (line.size() >= 3 && line.substr(line.size() - 3) == "GIF") {
        result = include_file(build, line, IncludeMode::copy);
    } else {
        out.write_screen_once();
        result = include_file(build, line, IncludeMode::compressed);
    }
    if (!result) return 0;
    included.set_offset(k, out.block_start);
    return 1;
}

} // namespace

int compile_line(CardBuild& build, std::string line)
{
    language::upper_case_before_quote(line);
    switch (language::classify_line(line)) {
    case language::LineKind::comment:
    case language::LineKind::inert:
        return 1;
    case language::LineKind::label:
        return compile_command_or_label(build, line, true);
    case language::LineKind::command:
        return compile_command_or_label(build, line, false);
    case language::LineKind::file:
        return compile_file_line(build, line);
    }
    return 1;
}

} // namespace cardfile
