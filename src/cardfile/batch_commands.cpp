#include "cardfile/batch_commands.h"

#include <optional>
#include <string_view>

#include "cardfile/build_card.h"
#include "cardfile/build_flow.h"
#include "cardfile/build_messages.h"
#include "cardfile/card_walk.h"
#include "cardfile/encode_pool.h"
#include "cardfile/playlist_lines.h"
#include "cardfile/self_playing.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "language/playlist_line.h"
#include "platform/message_box.h"

namespace cardfile {

namespace {

constexpr int done = 0;
constexpr int failed = 1;
constexpr int usage = 2;

constexpr std::string_view build_usage = "usage: vorlin --build PLAYLIST [--output FILE] [--preview | --self-playing]\n";

// Usage lines and compiler warnings go to stderr, which leaves stdout to the block and file
// listings.
void say(std::string_view text) { platform::write_stderr(text); }

void print(std::string_view text) { platform::write_stdout(text); }

// Only s is folded to upper case, and only for a to z, so suffix must be given in upper case:
// "song.mrw" matches ".MRW", but nothing would match ".mrw".
bool ends_with_nocase(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (a != suffix[i]) return false;
    }
    return true;
}

// The walk of a file that holds no card, or a card that ends early, says so
// (the reader itself is silent about both, as the player is).
void report_incomplete(const WalkResult& walk, const std::string& path)
{
    const auto style = platform::box::ok | platform::box::icon_exclamation;
    if (walk.no_card) platform::message_box(no_card_text, path, style);
    else if (!walk.blocks.empty() && walk.blocks.back().kind == "end")
        platform::message_box(card_ends_early_text, path, style);
}

// An empty text counts as blank too, since the search finds nothing in it.
bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

} // namespace

int build_command(const std::vector<std::string>& args)
{
    std::string playlist_name;
    std::string output;
    bool preview = false;
    bool self_playing = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size()) output = args[++i];
        else if (args[i] == "--preview") preview = true;
        else if (args[i] == "--self-playing") self_playing = true;
        else if (playlist_name.empty() && !args[i].starts_with("--")) playlist_name = args[i];
        else {
            say(build_usage);
            return usage;
        }
    }
    // A preview is a scratch card played in place: it never carries a program.
    if (playlist_name.empty() || (preview && self_playing)) {
        say(build_usage);
        return usage;
    }
    const auto box_style = platform::box::ok | platform::box::icon_exclamation;
    const std::string playlist_path = platform::resolve_path(playlist_name);
    // A directory reads as nothing and a pipe may never end: only a regular file is a playlist.
    const auto text = platform::is_regular_file(playlist_path) ? platform::read_whole_file(playlist_path) : std::nullopt;
    if (!text) {
        platform::message_box("Unable to open above file.", playlist_name, box_style);
        return failed;
    }
    if (is_blank(*text)) {
        platform::message_box(empty_playlist_text, playlist_name, box_style);
        return failed;
    }
    if (output.empty()) {
        if (preview) output = "~PREVIEW.VLN";
        else {
            const std::string extension = self_playing ? ".EXE" : ".VLN";
            if (ends_with_nocase(playlist_path, ".MRW")) output = playlist_path.substr(0, playlist_path.size() - 4) + extension;
            else output = playlist_path + extension;
        }
    }
    PlaylistLines playlist = parse_playlist(*text);
    BuildRequest request;
    request.kind = preview ? BuildKind::preview : self_playing ? BuildKind::self_playing : BuildKind::card;
    request.output = output;
    request.base_dir = directory_of(playlist_path);
    request.playlist_path = playlist_path;
    request.playlist_name = playlist_name;
    // Without a window to mend it in, the author is told every fault at once.
    request.report_every_fault = true;

    // The command makes one build: its workers start with it and end with it.
    EncodeWorkers encoder;
    request.encoder = &encoder;

    std::vector<std::string> lines;
    for (std::size_t i = 0; i < playlist.count(); ++i) lines.push_back(playlist.line(i));
    CardBuild build;
    BuildMessages messages(playlist_name, std::move(lines), build.state());
    request.warning = [&messages](std::size_t line, std::string_view warning) {
        say(messages.warning_line(line, warning));
    };
    request.accept_output = [&messages] { return !messages.error_shown(); };
    const BuildResult result = build_card_file(build, playlist, request);
    messages.flush();
    return result == BuildResult::built && !messages.error_shown() ? done : failed;
}

int info_command(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        say("usage: vorlin --info CARD\n");
        return usage;
    }
    const WalkResult walk = walk_card(args[0]);
    for (const WalkedBlock& b : walk.blocks) {
        std::string line = std::to_string(b.offset) + "\t" + b.kind + "\t" + b.tag;
        if (!b.detail.empty()) line += "\t" + b.detail;
        print(line + "\n");
    }
    report_incomplete(walk, args[0]);
    return walk.complete ? done : failed;
}

int extract_command(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        say("usage: vorlin --extract CARD DIR\n");
        return usage;
    }
    // The folder is taken as named: a folder or link of another letter case
    // does not receive the files.
    if (!platform::create_directories(args[1])) {
        platform::message_box("Unable to create above directory.", args[1], platform::box::ok | platform::box::icon_exclamation);
        return failed;
    }
    const WalkResult walk = walk_card(args[0], args[1]);
    for (const WalkedBlock& b : walk.blocks)
        if (b.kind == "file") print(std::to_string(b.offset) + "\t" + b.tag + "\t" + b.detail + "\n");
    report_incomplete(walk, args[0]);
    return walk.complete && !walk.extract_failed ? done : failed;
}

} // namespace cardfile
