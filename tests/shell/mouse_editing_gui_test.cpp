// Editing a frame with the mouse on the Qt window (offscreen), through real
// Qt mouse events: an actor dragged by its centre mark, a path recorded
// with Ctrl, the corner mark dragged to zoom, and a Shift drag drawing its
// trail into the background. The screenshots are kept beside the test's
// output.

#include "shell/composer_side.h"
#include "shell/frame_editor_mode.h"
#include "shell/main_window.h"

#include "composer/main_list.h"
#include "resources/identifiers.h"
#include "resources/wizard_dialogs.h"

#include "platform/file_dialog.h"
#include "platform/paint.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include "composer_window.h"
#include "scenario_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace cmd = resources::cmd;
namespace msg = platform::msg;
using Lines = std::vector<std::string>;
constexpr platform::Colour black = platform::rgb(0, 0, 0);

void save_screenshot(platform::Window w, const std::string& name)
{
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    const fs::path png = fs::path(VORLIN_GUI_OUTPUT) / name;
    ASSERT_TRUE(platform::write_png(whole, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);
}

// Presses at `from`, moves through `through` and releases at the last point.
void drag(platform::Window w, platform::Point from, const std::vector<platform::Point>& through, unsigned keys = 0)
{
    ASSERT_TRUE(platform::qt_mouse(w, msg::left_button_down, from, keys));
    for (platform::Point p : through) ASSERT_TRUE(platform::qt_mouse(w, msg::mouse_move, p, keys));
    ASSERT_TRUE(platform::qt_mouse(w, msg::left_button_up, through.back(), keys));
}

Lines list() { return composer::all_lines(shell::window_composer()); }

// The lines of the first frame from its start line to its hold line.
Lines frame_lines()
{
    const Lines all = list();
    Lines frame;
    bool in = false;
    for (const auto& line : all) {
        if (line.starts_with(">start 1")) in = true;
        if (in) frame.push_back(line);
        if (in && line.starts_with(">delay")) break;
    }
    return frame;
}

bool shows(platform::Window w, platform::Point p, platform::Colour c)
{
    return platform::run_until(w, [&] { return platform::capture_client(w).at(p.x, p.y) == c; }, 5000);
}

TEST(MouseEditingGui, DragMovesZoomsRecordsAPathAndDraws)
{
    const fs::path dir = fs::path(VORLIN_GUI_OUTPUT) / "mouse-editing";
    fs::remove_all(dir);
    fs::create_directories(dir);
    scenario::write_gif((dir / "BG.GIF").string(), {scenario::solid(240, 120, scenario::red)});
    scenario::write_gif((dir / "DOG.GIF").string(), {scenario::solid(40, 40, scenario::blue)});
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window();
    ASSERT_TRUE(w);
    platform::qt_answer_message_box(platform::Answer::yes);
    platform::qt_answer_file_dialog((dir / "BG.GIF").string());
    platform::qt_answer_dialog("INPUT", [](platform::Window d) {
        platform::qt_type_into(platform::dialog_item(d, 101), "1");
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::new_visual));
    platform::qt_answer_file_dialog((dir / "DOG.GIF").string());
    platform::qt_answer_dialog("MOREPOSES", [](platform::Window d) {
        platform::qt_click_button(platform::dialog_item(d, resources::choice_control::last));
    });
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_object));
    ASSERT_EQ(frame_lines(), (Lines{">start 1 DOG", ">delay 1"}));

    // Dragged by its centre (20, 20) to (60, 40): the start line takes the place.
    drag(w, {20, 20}, {{40, 30}, {60, 40}});
    EXPECT_EQ(frame_lines(), (Lines{">start 1 DOG at 40 20 0 0", ">delay 1"}));
    EXPECT_EQ(shell::frame_editor_mode().editor.selected_object, 1);
    // The actor where it was put, its cross, its corner mark and its outline.
    EXPECT_TRUE(shows(w, {70, 50}, scenario::blue));
    EXPECT_TRUE(shows(w, {20, 20}, scenario::red));
    const platform::Surface moved = platform::capture_client(w);
    EXPECT_EQ(moved.at(50, 40), black) << "the centre cross";
    EXPECT_EQ(moved.at(60, 30), black) << "the centre cross";
    EXPECT_EQ(moved.at(50, 20), black) << "the corner mark";
    EXPECT_EQ(moved.at(80, 50), black) << "the outline";
    EXPECT_EQ(moved.at(70, 58), scenario::blue);
    save_screenshot(w, "mouse-editing-moved.png");

    // The corner mark (40, 20) dragged 10 up and left: 20 more on each side.
    drag(w, {40, 20}, {{35, 15}, {30, 10}});
    EXPECT_EQ(frame_lines(), (Lines{">start 1 DOG at 40 20 20 20", ">delay 1"}));
    EXPECT_TRUE(shows(w, {25, 5}, scenario::blue));
    save_screenshot(w, "mouse-editing-zoomed.png");

    // Ctrl: a path of move lines; the release writes the last point with no time.
    drag(w, {60, 40}, {{65, 40}, {70, 40}, {75, 40}, {80, 40}}, platform::mouse_flag::control);
    Lines path = frame_lines();
    ASSERT_GE(path.size(), 3u);   // events this fast may write only the press and the release
    EXPECT_EQ(path[0], ">start 1 DOG at 40 20 20 20");
    EXPECT_EQ(path.back(), ">delay 1");
    EXPECT_EQ(path[path.size() - 2], ">move 1 60 20 20 20 0");
    for (std::size_t i = 1; i + 1 < path.size(); ++i) EXPECT_TRUE(path[i].starts_with(">move 1 ")) << path[i];

    // Shift draws: the actor leaves its trail in the background, no marks while it draws.
    drag(w, {80, 40}, {{100, 40}, {120, 40}, {140, 40}, {160, 40}}, platform::mouse_flag::shift);
    path = frame_lines();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[path.size() - 2], ">move 1 140 20 20 20 0 draw");
    EXPECT_TRUE(shows(w, {110, 40}, scenario::blue));
    const platform::Surface drawn = platform::capture_client(w);
    for (int x = 40; x < 200; x += 4) EXPECT_EQ(drawn.at(x, 40), scenario::blue) << "trail at x " << x;
    EXPECT_EQ(drawn.at(160, 40), scenario::blue) << "no centre cross while the actor draws";
    EXPECT_EQ(drawn.at(110, 110), scenario::red);
    save_screenshot(w, "mouse-editing-drawn.png");

    platform::qt_answer_message_box(platform::Answer::no);   // the card is not saved
    EXPECT_TRUE(shell::exit_sequence());
    fs::current_path(before);
    platform::set_file_dialog_handler({});
}

} // namespace
