#include "shell/storyboard_command.h"

#include "shell/batch_frame_window.h"

#include "workshop/frame_stage_window.h"
#include "workshop/frame_editor.h"
#include "workshop/frame_lines.h"
#include "workshop/frame_walk.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/playlist_text.h"

#include "player/player.h"
#include "player/stage.h"
#include "player/stage_window.h"

#include "resources/main_window.h"

#include "platform/console.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "platform/private_dir.h"
#include "platform/window.h"

#include <cstdio>

namespace shell {

namespace {

constexpr const char* storyboard_usage = "usage: vorlin --storyboard PLAYLIST --frames DIR\n";

void say(const std::string& text) { platform::message_box(text, "vorlin", platform::box::ok); }

// Every box printed on stderr and answered with its safe answer, for the
// time of one run.
class PrintedBoxes {
public:
    PrintedBoxes() : old_(platform::box_handler()) { platform::set_box_handler(platform::print_box_to_stderr); }
    ~PrintedBoxes() { platform::set_box_handler(old_); }
    PrintedBoxes(const PrintedBoxes&) = delete;
    PrintedBoxes& operator=(const PrintedBoxes&) = delete;

private:
    platform::BoxHandler old_;
};

// Back in the folder the run started in, whatever happens.
class KeptFolder {
public:
    KeptFolder() : dir_(platform::current_dir()) {}
    ~KeptFolder() { platform::change_dir(dir_); }
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;

private:
    std::string dir_;
};

std::string frame_file_name(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame%03d.png", number);
    return name;
}

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    return platform::join_path(platform::current_dir(), path);
}

std::string folder_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

class Storyboard {
public:
    Storyboard(composer::ComposerState& composer, std::string dir, StoryboardReport& report)
        : composer_(composer), dir_(std::move(dir)), report_(report)
    {
    }

    // Steps through the frames in the main list from the first.
    void run(player::Player& player)
    {
        workshop::FrameEditor editor;
        workshop::FrameStage stage{editor, composer_, player};
        stage.ask_missing_hold = false;
        int current = workshop::walk_frames(stage, -1, workshop::WalkMode::step);
        while (current >= 0 && !report_.write_failed) {
            write_frame(player, editor, current);
            const int next = workshop::walk_frames(stage, current, workshop::WalkMode::step);
            if (next == current) break;
            current = next;
        }
    }

    void write_index()
    {
        std::string text;
        for (const auto& f : report_.frames)
            text += std::to_string(f.number) + "\t" + std::to_string(f.line) + "\t" + f.hold + "\n";
        const std::string path = platform::join_path(dir_, "index.txt");
        if (!platform::write_whole_file(path, text)) {
            say("Unable to write " + path);
            report_.write_failed = true;
        }
    }

private:
    void write_frame(player::Player& player, const workshop::FrameEditor& editor, int line)
    {
        const int number = static_cast<int>(report_.frames.size()) + 1;
        const platform::Size size = player::stage_size(player);
        platform::Surface picture(size.width, size.height);
        player::compose_stage(player, picture);
        const std::string path = platform::join_path(dir_, frame_file_name(number));
        if (const auto written = platform::write_png(picture, path); !written) {
            say("Unable to write " + path + ": " + written.reason);
            report_.write_failed = true;
            return;
        }
        const std::string end = composer::line_text(composer_, editor.frame_end);
        report_.frames.push_back({number, line, workshop::is_hold_line(end) ? end : std::string{}});
    }

    composer::ComposerState& composer_;
    std::string dir_;
    StoryboardReport& report_;
};

} // namespace

StoryboardReport write_storyboard(const std::string& playlist, const std::string& frames_dir)
{
    StoryboardReport report;
    platform::start_headless();
    const PrintedBoxes boxes;
    const KeptFolder kept;

    const std::string found = platform::resolve_path(playlist);
    const auto text = platform::is_regular_file(found) ? platform::read_whole_file(found) : std::nullopt;
    if (!text) {
        say("Unable to read " + playlist);
        return report;
    }
    report.read = true;
    const std::string dir = absolute(frames_dir);
    if (!platform::make_directories(dir)) {
        say("Unable to create " + frames_dir);
        report.write_failed = true;
        return report;
    }
    // Pictures are named from the playlist's folder, as the composer names them.
    const std::string folder = folder_of(absolute(found));
    if (!folder.empty()) platform::change_dir(folder);

    const BatchWindow window;
    if (!window.get()) {
        say("No window for the frames");
        report.write_failed = true;
        return report;
    }
    composer::WindowMode mode;
    mode.visual_mode = true;
    mode.working_dir = platform::current_dir();
    composer::ComposerState composer(mode);
    composer.window = window.get();
    composer::load_lines(composer, composer::read_playlist_text(*text).lines);

    {
        workshop::FrameStageWindow stage_window(window.get());
        player::Player player(stage_window);
        Storyboard storyboard(composer, dir, report);
        storyboard.run(player);
        if (!report.write_failed) storyboard.write_index();
    }
    if (report.frames.empty() && !report.write_failed) say(playlist + " holds no frame");
    return report;
}

int storyboard_command(const std::vector<std::string>& args)
{
    std::string playlist;
    std::string frames;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--frames" && i + 1 < args.size()) {
            frames = args[++i];
        } else if (playlist.empty() && a.rfind("--", 0) != 0) {
            playlist = a;
        } else {
            platform::write_stderr("vorlin --storyboard: " + (a == "--frames" ? a + " needs a value" : "unexpected \"" + a + "\"") + "\n");
            platform::write_stderr(storyboard_usage);
            return 2;
        }
    }
    if (playlist.empty() || frames.empty()) {
        platform::write_stderr(std::string("vorlin --storyboard: ") + (playlist.empty() ? "no playlist given" : "--frames DIR is needed") + "\n");
        platform::write_stderr(storyboard_usage);
        return 2;
    }
    const StoryboardReport report = write_storyboard(playlist, frames);
    return report.read && !report.write_failed ? 0 : 1;
}

} // namespace shell
