// The Text Wizard on the Qt window (offscreen), with real key and mouse
// events: Message text... over a picture, a message of two lines typed on
// the stage and dragged to its place, and its lines in the list once the
// stage is closed. The screenshots stay beside the test's output.

#include "shell/composer_side.h"
#include "shell/frame_editor_mode.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "player/stage_text_editor.h"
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

#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;

// Whether any pixel of `r` is `colour`.
bool has_colour(const platform::Surface& s, platform::Rect r, platform::Colour colour)
{
    for (int y = r.top; y < r.bottom && y < s.height(); ++y)
        for (int x = r.left; x < r.right && x < s.width(); ++x)
            if (s.at(x, y) == colour) return true;
    return false;
}

void keep_screenshot(platform::Window w, const std::string& name)
{
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    const fs::path png = fs::path(VORLIN_GUI_OUTPUT) / name;
    ASSERT_TRUE(platform::write_png(whole, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);
}

TEST(TextWizardGui, AMessageTypedAndDraggedOnTheStageBecomesItsLines)
{
    const fs::path dir = fs::path(VORLIN_GUI_OUTPUT) / "text-wizard";
    fs::remove_all(dir);
    fs::create_directories(dir);
    scenario::write_gif((dir / "BG.GIF").string(), {scenario::solid(200, 120, scenario::white)});
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window();
    ASSERT_TRUE(w);

    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::new_playlist));
    platform::qt_answer_file_dialog((dir / "BG.GIF").string());
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_gif));
    ASSERT_EQ(composer::all_lines(shell::window_composer()), (Lines{"BG.GIF", ""}));

    // The number as offered, the style, and the note on how to type.
    platform::qt_answer_dialog("INPUT", [](platform::Window d) {
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
    // Bold, clicked on its check box: one click, one mark.
    bool bold_marked = false;
    platform::qt_answer_dialog("TEXTOPTS", [&](platform::Window d) {
        namespace style = resources::text_style_control;
        platform::qt_click_button(platform::dialog_item(d, style::bold));
        bold_marked = platform::is_dialog_button_checked(d, style::bold);
        keep_screenshot(d, "text-wizard-style.png");
        platform::qt_click_button(platform::dialog_item(d, style::ok));
    });
    platform::qt_answer_message_box(platform::Answer::ok);
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_text));
    EXPECT_TRUE(bold_marked);
    ASSERT_TRUE(platform::run_until(w, [] { return player::text_editor_open(shell::current_player()); }, 10000))
        << "the editor never opened on the stage";

    ASSERT_TRUE(platform::qt_type_keys(w, "Hi\rthere"));
    // The message starts at (10, 10): taken at (12, 14) and dropped 40 and 30 further on.
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_down, {12, 14}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::mouse_move, {32, 29}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::mouse_move, {52, 44}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_up, {52, 44}));
    platform::run_until(w, [] { return false; }, 100);

    const platform::Surface stage = platform::capture_client(w);
    ASSERT_EQ(stage.width(), 200);
    // The two lines stand at (50, 40) and 30 below, in black on the white picture.
    EXPECT_TRUE(has_colour(stage, platform::Rect{50, 40, 80, 70}, scenario::black));
    EXPECT_TRUE(has_colour(stage, platform::Rect{50, 70, 130, 100}, scenario::black));
    EXPECT_FALSE(has_colour(stage, platform::Rect{0, 0, 48, 38}, scenario::black));
    keep_screenshot(w, "text-wizard-stage.png");

    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"BG.GIF", ">bigtext \"Hi\"", ">bigtext \"there\"",
                                            ">text 0 size 30 bold color 0 0 0 at 50 40 bigtext", ""}));
    keep_screenshot(w, "text-wizard-list.png");

    platform::qt_answer_message_box(platform::Answer::no);   // not saved: leave it
    EXPECT_TRUE(shell::exit_sequence());
    fs::current_path(before);
    platform::set_file_dialog_handler({});
}

// In the frame editor: Text > Add on a new card's frame, the message typed
// and dragged on the frame itself, and its line in the frame once the
// window's close box ends the typing; the frame editor stays, showing the
// message from its line.
TEST(TextWizardGui, AMessageAddedInTheFrameEditorLandsInItsFrame)
{
    const fs::path dir = fs::path(VORLIN_GUI_OUTPUT) / "text-wizard-frame";
    fs::remove_all(dir);
    fs::create_directories(dir);
    scenario::write_gif((dir / "BG.GIF").string(), {scenario::solid(200, 120, scenario::white)});
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window();
    ASSERT_TRUE(w);

    // File > New card > Vazere Zidirire..., with a background held 1 s.
    platform::qt_answer_message_box(platform::Answer::yes);
    platform::qt_answer_file_dialog((dir / "BG.GIF").string());
    platform::qt_answer_dialog("INPUT", [](platform::Window d) {
        platform::qt_type_into(platform::dialog_item(d, 101), "1");
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::new_visual));
    ASSERT_TRUE(shell::window_state().mode.visual_mode);
    ASSERT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">visual", "BG.GIF", ">delay 1", ""}));

    // Edit > Text > Add: the style as offered, then the editor on the frame.
    bool style_asked = false;
    platform::qt_answer_dialog("TEXTOPTS", [&](platform::Window d) {
        style_asked = true;
        platform::qt_click_button(platform::dialog_item(d, resources::text_style_control::ok));
    });
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::text_add));
    EXPECT_TRUE(style_asked);
    ASSERT_TRUE(platform::run_until(w, [] { return player::text_editor_open(shell::current_player()); }, 10000))
        << "the editor never opened on the frame";

    ASSERT_TRUE(platform::qt_type_keys(w, "Hi"));
    // Taken at (12, 14) and dropped 40 and 30 further on: the message at (50, 40).
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_down, {12, 14}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::mouse_move, {32, 29}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::mouse_move, {52, 44}));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_up, {52, 44}));
    ASSERT_TRUE(platform::run_until(
        w, [&] { return has_colour(platform::capture_client(w), platform::Rect{50, 40, 80, 70}, scenario::black); },
        10000))
        << "the typed message never showed where it was dropped";
    keep_screenshot(w, "text-wizard-frame-typing.png");

    // The close box ends the typing: the message is written into the frame
    // and the frame is shown again from its lines.
    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_FALSE(player::text_editor_open(shell::current_player()));
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_EQ(composer::all_lines(shell::window_composer()),
              (Lines{"", ">visual", "BG.GIF", ">text 0 size 30 color 0 0 0 at 50 40 \"Hi\"", ">delay 1", ""}));
    ASSERT_TRUE(platform::run_until(
        w,
        [&] {
            const platform::Surface s = platform::capture_client(w);
            return s.width() == 200 && has_colour(s, platform::Rect{50, 40, 80, 70}, scenario::black);
        },
        10000))
        << "the frame shown again lost the message";
    const platform::Surface stage = platform::capture_client(w);
    EXPECT_FALSE(has_colour(stage, platform::Rect{0, 0, 48, 38}, scenario::black));
    EXPECT_FALSE(has_colour(stage, platform::Rect{0, 80, 200, 120}, scenario::black));
    keep_screenshot(w, "text-wizard-frame-shown.png");

    platform::qt_answer_message_box(platform::Answer::no);   // not saved: leave it
    EXPECT_TRUE(shell::exit_sequence());
    fs::current_path(before);
    platform::set_file_dialog_handler({});
}

} // namespace
