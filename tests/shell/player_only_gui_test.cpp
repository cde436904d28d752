// The player-only build's window in Qt (offscreen): the card plays on a
// window with the list alone, no menu bar, and "Print" and "About..." in
// its system menu; "About..." shows the end-of-card notice.

#include "shell/main_window.h"
#include "shell/startup.h"

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"
#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/paint.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include "scenario_fixture.h"

#include "notice_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Follows one card through the player-only window: build, start, first paint, system menu,
// "About...", close. The steps share one window and one notice count, so their order matters.
TEST(PlayerOnlyGui, PlaysACardWithAboutInTheSystemMenuAndNoMenuBar)
{
    const fs::path dir = fs::path(VORLIN_GUI_OUTPUT) / "player-only";
    // Clears what an earlier run left, so the card played below can only be the one built here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    scenario::write_bmp((dir / "BACK.BMP").string(), scenario::framed(100, 60, scenario::red, 10, 10, 20, 20, scenario::blue));
    // The delay of 99 keeps the card on its picture while the menu and the notices are checked; a
    // short one could end the card in between.
    cardfile::PlaylistLines playlist(std::vector<std::string>{"BACK.BMP", ">DELAY 99"});
    cardfile::BuildOptions options;
    options.output = (dir / "CARD.VLN").string();
    options.base_dir = dir.string();
    ASSERT_EQ(cardfile::build_card(playlist, options), cardfile::BuildResult::built);

    // The window state is shared by the tests of a program, so it starts afresh here. The reset
    // has to come before the hook and player_only are set, or it would wipe them.
    shell::window_state() = shell::WindowState{};
    test_support::NoticeWatch watch;
    int paints = 0;
    shell::window_state().after_stage_paint = [&] { ++paints; };
    shell::window_state().player_only = true;

    ASSERT_TRUE(shell::start_up(options.output));
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::player_carddlg(), shell::MAINDLGPROC);
    ASSERT_TRUE(w);
    ASSERT_TRUE(platform::run_until(w, [&] { return paints > 0; }, 10000)) << "the stage was never painted";
    // The blue square covers 10 to 29 in both directions, so (15, 15) lies inside it; red here
    // would mean the picture was shifted or only its ground painted.
    EXPECT_EQ(platform::capture_client(w).at(15, 15), scenario::blue);

    const platform::QtWindowReport report = platform::inspect_qt_window(w);
    EXPECT_TRUE(report.menu_bar.empty());
    std::vector<std::string> items;
    for (const auto& e : report.system_menu) items.push_back(e.text);
    EXPECT_NE(std::find(items.begin(), items.end(), "Print"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "About..."), items.end());
    // The way into the composer must be missing from the system menu.
    EXPECT_EQ(std::find(items.begin(), items.end(), "View/Compose Cards..."), items.end());
    for (int id : {resources::control::icon, resources::control::label, resources::control::start_button})
        EXPECT_EQ(std::count(report.visible_controls.begin(), report.visible_controls.end(), id), 0) << id;

    ASSERT_TRUE(platform::qt_trigger_menu(w, resources::syscmd::about, true));
    EXPECT_EQ(watch.notices, 1);
    EXPECT_TRUE(platform::is_window(w));   // the card plays on

    // Closing ends the program with the end-of-card notice (no "Installed"
    // setting here), never in a composer.
    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_FALSE(platform::is_window(w));
    EXPECT_FALSE(shell::window_state().composer_shown);
    // The watch counts on from the start of the test: one notice from "About..." and one from
    // closing make 2.
    EXPECT_EQ(watch.notices, 2);
    shell::window_state().player_only = false;
    // The hook holds a reference to the local `paints`, so it must not outlive this test.
    shell::window_state().after_stage_paint = nullptr;
}

TEST(PlayerOnlyGui, AFileWithNoCardEndsTheProgramWithoutAComposer)
{
    const fs::path dir = fs::path(VORLIN_GUI_OUTPUT) / "player-only-no-card";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "not-a-card";
    { std::ofstream(file) << "plain text, no card in it"; }

    shell::window_state() = shell::WindowState{};
    test_support::NoticeWatch watch;
    shell::window_state().player_only = true;
    // Start-up succeeds even without a card in the file; the program ends only once the window
    // exists.
    ASSERT_TRUE(shell::start_up(file.string()));
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::player_carddlg(), shell::MAINDLGPROC);
    // Waits up to 5 seconds for the window to go; the check after it decides, not the result of
    // the wait.
    platform::run_until(w, [&] { return !platform::is_window(w); }, 5000);
    EXPECT_FALSE(platform::is_window(w));
    EXPECT_FALSE(shell::window_state().composer_shown);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    // The end-of-card notice belongs to a card that was played, so none is counted here.
    EXPECT_EQ(watch.notices, 0);
    shell::window_state().player_only = false;
}

} // namespace
