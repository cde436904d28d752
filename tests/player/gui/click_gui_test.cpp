// A card played in the Qt window (offscreen): a click on its click region,
// made of Qt mouse events on the window's client area, makes the card
// branch to the region's label.

#include "scenario_fixture.h"

#include "shell/main_window.h"
#include "shell/startup.h"

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"
#include "resources/main_window.h"

#include "platform/paint.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include "qt_test_main.h"

#include "notice_watch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path output_dir() { return VORLIN_GUI_OUTPUT; }

// Runs the window until the client area shows `colour` at `p`, or `ms` pass.
bool wait_for_colour(platform::Window w, platform::Point p, platform::Colour colour, unsigned ms = 10000)
{
    return platform::run_until(
        w,
        [&] {
            const platform::Surface s = platform::capture_client(w);
            return p.x < s.width() && p.y < s.height() && s.at(p.x, p.y) == colour;
        },
        ms);
}

TEST(PlayerGui, AClickOnARegionOfAPlayingCardMakesItBranch)
{
    const auto dir = output_dir() / "card";
    std::filesystem::create_directories(dir);
    scenario::write_gif((dir / "RED.GIF").string(), {scenario::solid(40, 30, scenario::red)});
    scenario::write_gif((dir / "BLUE.GIF").string(), {scenario::solid(40, 30, scenario::blue)});
    cardfile::PlaylistLines playlist(
        {"RED.GIF", ">CLICK 10 10 29 19 0 LOOP #NEXT", ">WAIT ", "#NEXT", "BLUE.GIF", ">DELAY 99"});
    cardfile::BuildOptions options;
    options.output = (dir / "CARD.VLN").string();
    options.base_dir = dir.string();
    options.announce_second_pass = false;
    ASSERT_EQ(cardfile::build_card(playlist, options), cardfile::BuildResult::built);

    ASSERT_TRUE(shell::start_up(options.output));
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    ASSERT_TRUE(w);
    ASSERT_TRUE(wait_for_colour(w, {20, 15}, scenario::red));
    EXPECT_FALSE(shell::window_state().mode.edit_mode);

    // Outside the region: the card keeps waiting (a second is plenty, as a
    // click runs its thread at once).
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_down, {35, 25}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_up, {35, 25}));
    EXPECT_FALSE(wait_for_colour(w, {20, 15}, scenario::blue, 1000));

    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_down, {20, 15}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_up, {20, 15}));
    EXPECT_TRUE(wait_for_colour(w, {20, 15}, scenario::blue));

    const test_support::NoticeWatch watch;
    EXPECT_TRUE(platform::qt_close(w));
    EXPECT_FALSE(platform::is_window(w));
}

} // namespace

int main(int argc, char** argv) { return test_support::run_qt_tests(argc, argv, output_dir() / "env"); }
