// The main list on the Qt platform (offscreen): menu commands, the usual
// editing keys, and the INPUT and GLI_DLG dialogs as real modal windows.
#include "shell/main_window.h"
#include "shell/startup.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "resources/composer_dialogs.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/clipboard.h"
#include "platform/list_box.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/timer.h"
#include "platform/window.h"

#include "test_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
namespace cmd = resources::cmd;

// Looks the id up in the report of the window's visible controls, so an id that is not in that
// report gives false.
bool shows(platform::Window dialog, int id)
{
    const auto r = platform::inspect_qt_window(dialog);
    return std::find(r.visible_controls.begin(), r.visible_controls.end(), id) != r.visible_controls.end();
}

// Start-up opens the composer window and waits for the timer's first tick; a test then triggers
// menu commands and compares the list's lines. A modal dialog blocks the triggering call until it
// closes, so a test can't drive it from its own next statement: the action is left in in_dialog
// and the timer runs it from inside the dialog's wait.
struct ComposerGui : ::testing::Test {
    platform::Window w;
    platform::Window list;
    std::function<void()> in_dialog;   // runs while a modal dialog is up
    // Set after the action returns, which lets command_with_dialog tell a dialog that was driven
    // from one whose action never ran.
    bool acted = false;
    bool ready = false;
    // Its first tick marks the composer as up; each tick runs the action
    // waiting for a dialog.
    test_support::TestTimer act_timer{[this] {
        ready = true;
        if (!in_dialog) return;
        // Moved out and emptied before the call, because the action may store the next one in
        // in_dialog, as the picker test does; clearing afterwards would wipe that. The explicit
        // null is needed since a moved-from std::function has an unspecified state.
        auto act = std::move(in_dialog);
        in_dialog = nullptr;
        act();
        acted = true;
    }};

    void SetUp() override
    {
        ASSERT_TRUE(shell::start_up(""));
        resources::register_card_icon();
        w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
        ASSERT_TRUE(w);
        act_timer.start(300);
        // A composer that never comes up ends here as a failed assertion when the wait runs out,
        // before the tests use the list.
        ASSERT_TRUE(platform::run_until(w, [&] { return ready; }, 10000));
        list = platform::dialog_item(w, resources::control::main_list);
    }
    void TearDown() override
    {
        // Nothing to save: the exit asks no question.
        shell::window_composer().card_saved = true;
        shell::exit_sequence();
    }
    // Runs `act` once the next modal dialog is up, then gives the command.
    void command_with_dialog(int id, std::function<void()> act)
    {
        // Reset so that an earlier dialog's success can't pass for this one.
        acted = false;
        // Stored before the menu is triggered: the trigger returns after the dialog has closed, so
        // anything set later would come too late.
        in_dialog = std::move(act);
        act_timer.start(200);
        ASSERT_TRUE(platform::qt_trigger_menu(w, id));
        EXPECT_TRUE(acted);
    }
};

TEST_F(ComposerGui, MenusAndKeysEditTheList)
{
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::delay_1));
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_exit));
    // The empty string is the line that stays at the end of the list; both commands put theirs
    // before it.
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ">exit", ""}));

    ASSERT_TRUE(platform::qt_select_list_item(list, 0));
    ASSERT_TRUE(platform::qt_press_keys(list, "Ctrl+C"));
    EXPECT_EQ(platform::clipboard_text(), ">delay 1 seconds");
    ASSERT_TRUE(platform::qt_press_keys(list, "Ctrl+V"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ">delay 1 seconds", ">exit", ""}));
    ASSERT_TRUE(platform::qt_press_keys(list, "Ctrl+Z"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ">exit", ""}));
    // Redo and undo cancel out, so the list is back to the two lines and item 1 is >exit for the
    // cut below.
    ASSERT_TRUE(platform::qt_press_keys(list, "Ctrl+Shift+Z"));
    ASSERT_TRUE(platform::qt_press_keys(list, "Ctrl+Z"));
    ASSERT_TRUE(platform::qt_select_list_item(list, 1));
    ASSERT_TRUE(platform::qt_press_keys(list, "Ctrl+X"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ""}));
    EXPECT_EQ(platform::clipboard_text(), ">exit");
    ASSERT_TRUE(platform::qt_select_list_item(list, 0));
    ASSERT_TRUE(platform::qt_press_keys(list, "Del"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), Lines{""});
}

TEST_F(ComposerGui, EditEntryOpensTheInputDialogWithItsButtons)
{
    std::ofstream("HERE.GIF") << "GIF89a";
    platform::set_clipboard_text("HERE.GIF");
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::paste));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"HERE.GIF", ""}));
    ASSERT_TRUE(platform::qt_select_list_item(list, 0));

    std::string title, prompt;
    // Each flag starts as the opposite of what is expected below, so an action that never filled
    // them in makes the checks fail.
    bool view = false, run = false, wizard = true;
    command_with_dialog(cmd::edit_entry, [&] {
        const platform::Window d = platform::find_dialog_named("INPUT");
        ASSERT_TRUE(d);
        const auto r = platform::inspect_qt_window(d);
        title = r.title;
        prompt = platform::item_text(d, resources::input_control::prompt);
        view = shows(d, resources::input_control::view);
        run = shows(d, resources::input_control::run);
        wizard = shows(d, resources::input_control::text_wizard);
        const platform::Surface shot = platform::grab_qt_window(d);
        std::filesystem::create_directories(VORLIN_GUI_OUTPUT);
        EXPECT_TRUE(platform::write_png(shot, std::string(VORLIN_GUI_OUTPUT) + "/input-dialog.png"));
        // The typed text takes the place of HERE.GIF rather than being added to it: the list ends
        // as THERE.GIF.
        platform::qt_type_into(platform::dialog_item(d, resources::input_control::text), "THERE.GIF");
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
    // The list as drawn: the picture line is a tall item.
    EXPECT_EQ(platform::list_item_height(list, 0), composer::image_item_height);
    const platform::Surface whole = platform::grab_qt_window(w);
    EXPECT_TRUE(platform::write_png(whole, std::string(VORLIN_GUI_OUTPUT) + "/main-list.png"));
    EXPECT_EQ(title, "Edit");
    EXPECT_EQ(prompt, "Playlist item:");
    EXPECT_TRUE(view);
    EXPECT_TRUE(run);
    EXPECT_FALSE(wizard);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"THERE.GIF", ""}));
    std::filesystem::remove("HERE.GIF");
}

TEST_F(ComposerGui, ThePickerClosesOnOneClick)
{
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::delay_2));
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::add_wait));
    // Item 2 is the empty last line, after >delay 2 seconds and the wait's >delay 999, so the loop
    // goes to the end of the list.
    ASSERT_TRUE(platform::qt_select_list_item(list, 2));
    std::vector<std::string> shown;
    command_with_dialog(cmd::add_loop, [&] {
        const platform::Window d = platform::find_dialog_named("GLI_DLG");
        ASSERT_TRUE(d);
        const platform::Window picker = platform::dialog_item(d, resources::pick_control::list);
        for (int i = 0; i < platform::list_count(picker); ++i) shown.push_back(platform::list_text(picker, i));
        // The WAIT label the line needs is asked next.
        act_timer.start(200);
        // This runs inside the timer's own tick, which has already emptied in_dialog, so a second
        // action can wait there. It has to be stored before the pick below, which closes the
        // picker and brings up the INPUT dialog.
        in_dialog = [this] {
            const platform::Window input = platform::find_dialog_named("INPUT");
            ASSERT_TRUE(input);
            const platform::Window edit = platform::dialog_item(input, resources::input_control::text);
            platform::qt_type_into(edit, "TOP");
            // Enter in the field answers OK.
            platform::qt_press_keys(edit, "Return");
        };
        ASSERT_TRUE(platform::qt_select_list_item(picker, 0));
    });
    EXPECT_EQ(shown, (Lines{">delay 2 seconds", ">delay 999", ""}));
    // Picking item 0 puts the label typed as TOP before >delay 2 seconds, as #TOP, and the loop
    // line names it; the other lines keep their order.
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"#TOP", ">delay 2 seconds", ">delay 999", ">loop #TOP", ""}));
}

} // namespace
