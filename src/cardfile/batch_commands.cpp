#include "cardfile/batch_commands.h"

#include <string_view>

#include "cardfile/build_card.h"
#include "cardfile/card_walk.h"
#include "cardfile/file_table.h"
#include "cardfile/playlist_lines.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace cardfile {

namespace {

constexpr int done = 0;
constexpr int failed = 1;
constexpr int usage = 2;

void say(std::string_view text) { platform::write_stderr(text); }

void print(std::string_view text) { platform::write_stdout(text); }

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

std::string directory_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

int build_command(const std::vector<std::string>& args)
{
    std::string playlist_name;
    std::string output;
    bool preview = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size()) output = args[++i];
        else if (args[i] == "--preview") preview = true;
        else if (playlist_name.empty() && !args[i].starts_with("--")) playlist_name = args[i];
        else {
            say("usage: vorlin --build PLAYLIST [--output FILE] [--preview]\n");
            return usage;
        }
    }
    if (playlist_name.empty()) {
        say("usage: vorlin --build PLAYLIST [--output FILE] [--preview]\n");
        return usage;
    }
    const std::string playlist_path = platform::resolve_path(playlist_name);
    const auto text = platform::read_whole_file(playlist_path);
    if (!text) {
        platform::message_box("Unable to open above file.", playlist_name, platform::box::ok | platform::box::icon_exclamation);
        return failed;
    }
    if (output.empty()) {
        if (preview) output = "~PREVIEW.VLN";
        else if (ends_with_nocase(playlist_path, ".MRW")) output = playlist_path.substr(0, playlist_path.size() - 4) + ".VLN";
        else output = playlist_path + ".VLN";
    }
    PlaylistLines playlist = parse_playlist(*text);
    BuildOptions options;
    options.output = output;
    options.base_dir = directory_of(playlist_path);
    options.preview = preview;
    options.announce_second_pass = !preview;
    return build_card(playlist, options) == BuildResult::built ? done : failed;
}

int info_command(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        say("usage: vorlin --info CARD\n");
        return usage;
    }
    const WalkResult walk = walk_card(args[0], false);
    for (const WalkedBlock& b : walk.blocks) {
        std::string line = std::to_string(b.offset) + "\t" + b.kind + "\t" + b.tag;
        if (!b.detail.empty()) line += "\t" + b.detail;
        print(line + "\n");
    }
    return walk.complete ? done : failed;
}

int extract_command(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        say("usage: vorlin --extract CARD DIR\n");
        return usage;
    }
    if (!platform::create_directories(args[1])) {
        platform::message_box("Unable to create above directory.", args[1], platform::box::ok | platform::box::icon_exclamation);
        return failed;
    }
    const std::string before = temp_directory();
    set_temp_directory(args[1]);
    const WalkResult walk = walk_card(args[0], true);
    set_temp_directory(before);
    for (const WalkedBlock& b : walk.blocks)
        if (b.kind == "file") print(std::to_string(b.offset) + "\t" + b.tag + "\t" + b.detail + "\n");
    return walk.complete && !walk.extract_failed ? done : failed;
}

} // namespace cardfile
