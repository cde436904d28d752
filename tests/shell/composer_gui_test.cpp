// Writing a card in the composer on the Qt window (offscreen), through
// the real menus and dialogs: a new playlist, a picture chosen in the
// file dialog, a delay, Save/Build with its name and questions, the
// preview on the stage, and back to the list.

#include "shell/main_window.h"
#include "shell/startup.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "player/stage.h"
#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/file_dialog.h"
#include "platform/png.h"
#include "platform/profile.h"
#include "platform/qt_platform.h"
#include "platform/paint.h"
#include "platform/window.h"

#include "composer_window.h"
#include "gui_steps.h"
#include "scenario_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;

TEST(WritingACardGui, FromTheMenusItIsBuiltPreviewedAndTheListComesBack)
{
    const gui_steps::GuiFolder folder("composer-card");
    const fs::path& dir = folder.path();
    // A 120 x 80 red picture with a blue square at (30, 20).
    scenario::write_gif((dir / "PIC.GIF").string(),
                        {scenario::framed(120, 80, scenario::red, 30, 20, 20, 20, scenario::blue)});

    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window();
    ASSERT_TRUE(w);

    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::new_playlist));
    platform::qt_answer_file_dialog((dir / "PIC.GIF").string());
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_gif));
    const auto files = platform::qt_answered_file_dialogs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].pattern, "Files (*.gif *.GIF)");
    EXPECT_EQ(fs::path(files[0].start_dir), fs::canonical(dir)) << "the dialog starts in the working directory";
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::delay_1));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"PIC.GIF", ">delay 1 seconds", ""}));

    platform::qt_answer_dialog("INPUT", [](platform::Window d) {
        platform::qt_type_into(platform::dialog_item(d, 101), "gui card");
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
    platform::qt_answer_message_box(platform::Answer::no);    // no palette file
    platform::qt_answer_message_box(platform::Answer::yes);   // preview the card now
    int paints = 0;
    shell::window_state().after_stage_paint = [&] { ++paints; };
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::build_card));
    ASSERT_TRUE(platform::run_until(w, [&] { return paints > 0; }, 10000)) << "the card never reached the stage";

    const auto boxes = platform::qt_answered_boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].caption, "Select Palette");
    EXPECT_EQ(boxes.back().text, "Preview Card Now?");
    EXPECT_EQ(boxes.back().caption, "gui_card.VLN");
    EXPECT_TRUE(fs::exists(dir / "gui_card.VLN"));
    std::ifstream saved(dir / "gui_card.MRW", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "PIC.GIF\r\n>delay 1 seconds\r\n\r\n");

    // The card's first picture fills the stage.
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    const platform::Surface shot = platform::capture_client(w);
    ASSERT_EQ(shot.width(), player::smallest_stage_window.width);
    ASSERT_EQ(shot.height(), 80);
    EXPECT_EQ(shot.at(0, 0), scenario::red);
    EXPECT_EQ(shot.at(150, 40), platform::rgb(192, 192, 192));
    EXPECT_EQ(shot.at(30, 20), scenario::blue);
    EXPECT_EQ(shot.at(49, 39), scenario::blue);
    EXPECT_EQ(shot.at(119, 79), scenario::red);
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    const fs::path png = fs::path(VORLIN_GUI_OUTPUT) / "composer-card-preview.png";
    ASSERT_TRUE(platform::write_png(whole, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);

    // Closing the stage brings the list back with its lines.
    shell::window_state().after_stage_paint = nullptr;
    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"PIC.GIF", ">delay 1 seconds", ""}));
    const platform::QtWindowReport r = platform::inspect_qt_window(w);
    EXPECT_NE(std::find(r.visible_controls.begin(), r.visible_controls.end(), 100), r.visible_controls.end());
    EXPECT_EQ(r.menu_bar.size(), 6u);

    EXPECT_TRUE(shell::exit_sequence());
    EXPECT_FALSE(fs::exists(dir / "~PREVIEW.VLN"));
    platform::set_file_dialog_handler({});   // the scripted dialog for the tests after this one
}

} // namespace
