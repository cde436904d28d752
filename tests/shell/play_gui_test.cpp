// Playing cards in the Qt window (offscreen): a card given on the command
// line opens a window of its background's size, paints it and ends the
// program when closed; a copy of the program with a card after the marker
// plays it when started with no arguments.

#include "shell/main_window.h"
#include "shell/startup.h"

#include "cardfile/build_card.h"
#include "cardfile/card_marker.h"
#include "cardfile/playlist_lines.h"
#include "player/stage.h"
#include "resources/card_icon.h"
#include "resources/main_window.h"

#include "platform/paint.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include "scenario_fixture.h"

#include "notice_watch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using scenario::blue;
using scenario::red;

fs::path scratch(const std::string& name)
{
    const fs::path d = fs::path(VORLIN_GUI_OUTPUT) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A 120 x 80 red picture with a blue square at (30, 20), 20 on a side,
// built into a card with `more` lines after it.
fs::path build_card(const fs::path& dir, const std::vector<std::string>& more)
{
    scenario::write_bmp((dir / "BACK.BMP").string(), scenario::framed(120, 80, red, 30, 20, 20, 20, blue));
    std::vector<std::string> lines = {"BACK.BMP"};
    lines.insert(lines.end(), more.begin(), more.end());
    cardfile::PlaylistLines playlist(lines);
    cardfile::BuildOptions options;
    options.output = (dir / "CARD.VLN").string();
    options.base_dir = dir.string();
    options.announce_second_pass = false;
    EXPECT_EQ(cardfile::build_card(playlist, options), cardfile::BuildResult::built);
    return options.output;
}

std::string read_bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlayGui, ACardOpensAWindowOfItsBackgroundsSizePaintsItAndEndsTheProgramOnClose)
{
    const fs::path dir = scratch("play-window");
    const fs::path card = build_card(dir, {">DELAY 99"});

    // A fresh program's state: the composer test before this one showed the composer.
    shell::window_state() = shell::WindowState{};
    int paints = 0;
    shell::window_state().after_stage_paint = [&] { ++paints; };

    ASSERT_TRUE(shell::start_up(card.string()));
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    ASSERT_TRUE(w);
    ASSERT_TRUE(platform::run_until(w, [&] { return paints > 0; }, 10000)) << "the stage was never painted";
    EXPECT_FALSE(shell::window_state().mode.edit_mode);

    // The 120 x 80 picture in a window held to its smallest width: the
    // picture at the top-left corner, the window's grey beside it.
    const platform::Rect client = platform::client_rect(w);
    EXPECT_EQ(client.width(), player::smallest_stage_window.width);
    EXPECT_EQ(client.height(), 80);
    const platform::Surface shot = platform::capture_client(w);
    ASSERT_EQ(shot.width(), 200);
    ASSERT_EQ(shot.height(), 80);
    EXPECT_EQ(shot.at(0, 0), red);
    EXPECT_EQ(shot.at(119, 79), red);
    EXPECT_EQ(shot.at(120, 0), platform::rgb(192, 192, 192));
    EXPECT_EQ(shot.at(199, 79), platform::rgb(192, 192, 192));
    EXPECT_EQ(shot.at(30, 20), blue);
    EXPECT_EQ(shot.at(49, 39), blue);
    EXPECT_EQ(shot.at(50, 40), red);
    const platform::QtWindowReport report = platform::inspect_qt_window(w);
    EXPECT_TRUE(report.shown);
    EXPECT_TRUE(report.menu_bar.empty());   // the stage has no menu bar

    // Started to play: the close button ends the program, not in the composer.
    const test_support::NoticeWatch watch;
    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_TRUE(shell::current_player().run.closing);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_FALSE(platform::is_window(w));
    shell::window_state().after_stage_paint = nullptr;
}

struct ProgramRun {
    bool exited = false;   // by itself, before the time was up
    int status = -1;
    double seconds = 0;
};

// Runs `program` with no arguments in `dir`, with settings of its own,
// until it ends or `limit` seconds have passed (then it is killed).
ProgramRun run_alone(const fs::path& program, const fs::path& dir, double limit)
{
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        setenv("VORLIN_INI", (dir / "win.ini").c_str(), 1);
        setenv("VORLIN_WINDIR", dir.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    for (;;) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.exited = true;
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.seconds = elapsed;
            return run;
        }
        if (elapsed > limit) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    run.seconds = limit;
    return run;
}

// A card that ends itself after a hold of a second: a program that plays
// it ends by itself; one that opened the composer instead would wait for
// its user.
TEST(PlayGui, AProgramCopyCarryingACardAfterTheMarkerPlaysItWhenStartedAlone)
{
    const fs::path dir = scratch("self-play");
    const fs::path card = build_card(dir, {">DELAY 1", ">EXIT"});
    const std::string program = read_bytes(VORLIN_PROGRAM);
    ASSERT_FALSE(program.empty());
    ASSERT_EQ(program.find(std::string(cardfile::card_marker()).substr(0, 8)), std::string::npos);

    const fs::path with_card = dir / "greeting";
    {
        std::ofstream out(with_card, std::ios::binary);
        out << program << cardfile::card_marker() << read_bytes(card);
    }
    fs::permissions(with_card, fs::perms::owner_all);
    // An installed copy shows no end-of-card notice, which would wait for
    // its OK: the program ends with the card.
    fs::create_directories(dir / "with-card");
    std::ofstream(dir / "with-card" / "win.ini") << "[Mirawen]\nInstalled=1\n";
    const ProgramRun played = run_alone(with_card, dir / "with-card", 30);
    ASSERT_TRUE(played.exited) << "the copy with a card did not end by itself";
    EXPECT_EQ(played.status, 0);
    EXPECT_GE(played.seconds, 1.0);   // it held the picture

    // The same program without a card stays open: the composer waits.
    const fs::path plain = dir / "plain";
    fs::copy_file(VORLIN_PROGRAM, plain);
    fs::permissions(plain, fs::perms::owner_all);
    const ProgramRun composer = run_alone(plain, dir / "plain-run", 3);
    EXPECT_FALSE(composer.exited) << "status " << composer.status;
}

} // namespace
