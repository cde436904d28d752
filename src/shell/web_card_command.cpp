#include "shell/web_card_command.h"

#include "shell/batch_frame_window.h"

#include "workshop/frame_stage_window.h"
#include "workshop/frame_editor.h"
#include "workshop/frame_walk.h"
#include "workshop/web_walk.h"

#include "cardfile/build_flow.h"
#include "composer/composer_state.h"
#include "composer/playlist_text.h"
#include "player/player.h"
#include "player/stage_window.h"
#include "resources/main_window.h"

#include "platform/console.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <algorithm>

namespace shell {

namespace {

constexpr int done = 0;
constexpr int failed = 1;
constexpr int usage_error = 2;

constexpr std::string_view web_usage =
    "usage: vorlin --build PLAYLIST --web [--output FILE] [--loop] [--reverse-erase]\n";

bool ends_with_nocase(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()), [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
    });
}

std::string joined(const std::string& dir, const std::string& name)
{
    if (dir.empty() || name.empty() || name[0] == '/') return name;
    return dir + "/" + name;
}

// The playlist itself, or a file one of its lines names, would be replaced.
const std::string* replaced_input(const std::string& output, const std::string& playlist,
                                  const std::vector<std::string>& lines, const std::string& base_dir)
{
    if (platform::is_same_file(output, playlist)) return &playlist;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] != '>' && platform::is_same_file(output, platform::resolve_path(joined(base_dir, line))))
            return &line;
    return nullptr;
}

} // namespace

bool asks_for_web_card(const std::vector<std::string>& args)
{
    return std::find(args.begin(), args.end(), "--web") != args.end();
}

int web_card_command(const std::vector<std::string>& args)
{
    std::string playlist_name;
    workshop::WebCardRequest request;
    request.looping = false;
    request.keep_stopped = false;
    bool reverse = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--web") continue;
        if (args[i] == "--output" && i + 1 < args.size()) request.output = args[++i];
        else if (args[i] == "--loop") request.looping = true;
        else if (args[i] == "--reverse-erase") reverse = true;
        else if (playlist_name.empty() && !args[i].starts_with("--")) playlist_name = args[i];
        else {
            platform::write_stderr(web_usage);
            return usage_error;
        }
    }
    if (playlist_name.empty()) {
        platform::write_stderr(web_usage);
        return usage_error;
    }
    request.codes = codecs::web_erase_codes(reverse);

    const auto style = platform::box::ok | platform::box::icon_exclamation;
    const std::string playlist = platform::resolve_path(playlist_name);
    const auto text = platform::is_regular_file(playlist) ? platform::read_whole_file(playlist) : std::nullopt;
    if (!text) {
        platform::message_box("Unable to open above file.", playlist_name, style);
        return failed;
    }
    const std::vector<std::string> lines = composer::read_playlist_text(*text).lines;
    if (request.output.empty())
        request.output = (ends_with_nocase(playlist, ".MRW") ? playlist.substr(0, playlist.size() - 4) : playlist) + ".GIF";
    request.base_dir = cardfile::directory_of(playlist);
    if (const std::string* input = replaced_input(request.output, playlist, lines, request.base_dir)) {
        platform::message_box(cardfile::output_is_input_text, *input, style);
        return failed;
    }

    const BatchWindow window;
    if (!window.get()) {
        platform::write_stderr("vorlin: no window for the web card\n");
        return failed;
    }
    workshop::FrameStageWindow stage_window(window.get());
    player::Player player(stage_window);
    workshop::FrameEditor editor;
    // The walk reads the playlist's lines, not a main list: the composer's
    // state is only the stage's to hold.
    composer::WindowMode mode;
    composer::ComposerState composer(mode);
    composer.window = window.get();
    workshop::FrameStage stage{editor, composer, player};
    stage.ask_missing_hold = false;
    const workshop::WebCardResult result = workshop::build_web_card(stage, lines, request);
    return result == workshop::WebCardResult::built ? done : failed;
}

} // namespace shell
