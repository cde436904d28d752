// Writing a card frame by frame in the Vazere Zidirire on the Qt window
// (offscreen), through the real menus and dialogs: a new card of frames
// with its background, a picture added as an actor, a pose change, a second
// frame, stepping between the two, Save/Build > Card, and the card playing
// its frames. The screenshots are kept beside the test's output.

#include "shell/composer_side.h"
#include "shell/frame_editor_mode.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"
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

namespace {

namespace fs = std::filesystem;
namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;

void answer_input(std::string text)
{
    platform::qt_answer_dialog("INPUT", [text](platform::Window d) {
        platform::qt_type_into(platform::dialog_item(d, 101), text);
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
}

void screenshot(platform::Window w, const std::string& name)
{
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    const fs::path png = fs::path(VORLIN_GUI_OUTPUT) / name;
    ASSERT_TRUE(platform::write_png(whole, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);
}

// The texts of the bar's own items (not its popups): "<<", the frame
// number, ">>", the hold.
Lines counters(platform::Window w)
{
    Lines texts;
    for (const auto& e : platform::inspect_qt_window(w).menu_bar)
        if (!e.is_popup()) texts.push_back(e.text);
    return texts;
}

TEST(FrameEditorGui, ACardWrittenFrameByFrameIsBuiltAndPlaysItsFrames)
{
    const fs::path dir = fs::path(VORLIN_GUI_OUTPUT) / "frame-editor";
    fs::remove_all(dir);
    fs::create_directories(dir);
    scenario::write_gif((dir / "BG.GIF").string(), {scenario::solid(240, 120, scenario::red)});
    scenario::write_gif((dir / "BG2.GIF").string(), {scenario::solid(240, 120, scenario::green)});
    scenario::write_gif((dir / "DOG.GIF").string(), {scenario::solid(20, 20, scenario::blue)});
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window();
    ASSERT_TRUE(w);

    // File > New card > Vazere Zidirire..., with a background.
    platform::qt_answer_message_box(platform::Answer::yes);
    platform::qt_answer_file_dialog((dir / "BG.GIF").string());
    answer_input("1");
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::new_visual));
    ASSERT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">visual", "BG.GIF", ">delay 1", ""}));
    EXPECT_EQ(platform::inspect_qt_window(w).client, (platform::Size{240, 120}));
    EXPECT_EQ(counters(w), (Lines{"&<<", "1", ">&>", "1sec"}));

    // Edit > Add > object/actor with a picture.
    platform::qt_answer_file_dialog((dir / "DOG.GIF").string());
    platform::qt_answer_dialog("MOREPOSES", [](platform::Window d) {   // no further poses
        platform::qt_click_button(platform::dialog_item(d, resources::choice_control::last));
    });
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_object));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">actor DOG", "#DOG", ">pause 99", "DOG.GIF", ">repeat 9999",
                                            ">end DOG", "", ">visual", "BG.GIF", ">start 1 DOG", ">delay 1", ""}));
    platform::Surface shot = platform::capture_client(w);
    ASSERT_EQ(shot.width(), 240);
    EXPECT_EQ(shot.at(5, 5), scenario::blue);
    EXPECT_EQ(shot.at(60, 60), scenario::red);
    screenshot(w, "frame-editor-actor.png");

    // A click on the actor selects it; a click on its centre is a drag that
    // went nowhere, which writes its position on the start line.
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_down, {10, 10}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_up, {10, 10}));
    EXPECT_EQ(shell::frame_editor_mode().editor.selected_object, 1);
    EXPECT_EQ(composer::line_text(shell::window_composer(), 10), ">start 1 DOG at 0 0 0 0");
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::pose_next));
    EXPECT_EQ(composer::line_text(shell::window_composer(), 11), ">move 1 0 0 0 0 0 next");

    // Edit > Add > frame..., on a background of its own.
    platform::qt_answer_message_box(platform::Answer::yes);
    platform::qt_answer_file_dialog((dir / "BG2.GIF").string());
    answer_input("1");
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_frame));
    EXPECT_EQ(composer::all_lines(shell::window_composer()),
              (Lines{"", ">actor DOG", "#DOG", ">pause 99", "DOG.GIF", ">repeat 9999", ">end DOG", "", ">visual",
                     "BG.GIF", ">start 1 DOG at 0 0 0 0", ">move 1 0 0 0 0 0 next", ">delay 1", "BG2.GIF", ">delay 1", ""}));
    EXPECT_EQ(counters(w), (Lines{"&<<", "2", ">&>", "1sec"}));
    EXPECT_EQ(platform::capture_client(w).at(60, 60), scenario::green);
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::previous_frame));
    EXPECT_EQ(counters(w)[1], "1");
    EXPECT_EQ(platform::capture_client(w).at(60, 60), scenario::red);
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::next_frame));
    EXPECT_EQ(counters(w)[1], "2");
    shot = platform::capture_client(w);
    EXPECT_EQ(shot.at(60, 60), scenario::green);
    EXPECT_EQ(shot.at(5, 5), scenario::blue) << "the actor stays into the next frame";
    screenshot(w, "frame-editor-frame2.png");

    // Save/Build > Card: built from the list, then played.
    answer_input("frames");
    platform::qt_answer_message_box(platform::Answer::no);    // no palette file
    platform::qt_answer_message_box(platform::Answer::yes);   // preview the card now
    int paints = 0;
    shell::window_state().after_stage_paint = [&] { ++paints; };
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::build_card));
    ASSERT_TRUE(platform::run_until(w, [] { return !shell::window_state().mode.edit_mode && !shell::window_state().mode.visual_mode; },
                                    10000))
        << "the card never started";
    EXPECT_TRUE(fs::exists(dir / "frames.VLN"));
    // Both frames play: the first background, then after its hold the second.
    ASSERT_TRUE(platform::run_until(w, [&] { return paints > 0; }, 10000)) << "the card never reached the stage";
    ASSERT_EQ(platform::capture_client(w).width(), 240);
    EXPECT_TRUE(platform::run_until(
        w,
        [&] {
            const platform::Surface s = platform::capture_client(w);
            return s.at(5, 5) == scenario::blue && s.at(60, 60) == scenario::red;
        },
        5000))
        << "the first frame never showed its actor";
    EXPECT_TRUE(platform::run_until(
        w, [&] { return platform::capture_client(w).at(60, 60) == scenario::green; }, 5000))
        << "the second frame never showed";
    EXPECT_EQ(platform::capture_client(w).at(5, 5), scenario::blue);
    screenshot(w, "frame-editor-card.png");

    // Closing the card's window brings the frame editor back.
    shell::window_state().after_stage_paint = nullptr;
    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);

    EXPECT_TRUE(shell::exit_sequence());
    fs::current_path(before);
    platform::set_file_dialog_handler({});
}

} // namespace
