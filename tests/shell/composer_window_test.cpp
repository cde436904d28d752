// The composer in the real main window: menus, shortcuts, the double click
// and the INPUT dialog's buttons reach the main list through MAINDLGPROC.
#include "window_fixture.h"

#include "shell/composer_side.h"


#include "composer/command_table.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "resources/composer_dialogs.h"

#include "platform/clipboard.h"
#include "platform/file_dialog.h"
#include "platform/list_box.h"
#include "platform/menu.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace {

using Lines = std::vector<std::string>;
namespace cmd = resources::cmd;

// The headless platform keeps the last script of a dialog for later
// ones, so one script stays installed and takes its actions from here.
std::deque<platform::Headless::DialogScript>& input_actions()
{
    // Static, so the queue outlives a test; SetUp empties it, or actions left by one test would
    // answer the next one's dialogs.
    static std::deque<platform::Headless::DialogScript> actions;
    return actions;
}
std::deque<int>& picks()
{
    static std::deque<int> p;
    return p;
}

// Tests queue their answers first and then give the command that opens the dialog; the scripts
// installed here take one answer for each dialog, in order. With an empty queue the dialog is
// cancelled, so an unexpected one ends instead of waiting. The window is opened last, once the
// scripts are in place.
class ComposerWindow : public shell_test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        input_actions().clear();
        h().script_dialog("INPUT", [](platform::Window d) {
            if (input_actions().empty()) {
                platform::headless()->press_button(platform::dialog_item(d, platform::id::cancel));
                return;
            }
            // Taken off the queue before it runs, so an INPUT dialog opened during the action
            // would get the next entry and not this one again.
            auto action = std::move(input_actions().front());
            input_actions().pop_front();
            action(d);
        });
        picks().clear();
        h().script_dialog("GLI_DLG", [](platform::Window d) {
            const auto list = platform::dialog_item(d, resources::pick_control::list);
            if (picks().empty()) {
                platform::headless()->press_button(platform::dialog_item(d, platform::id::cancel));
                return;
            }
            const int index = picks().front();
            picks().pop_front();
            platform::headless()->pick_list_item(list, index);
        });
        platform::clear_file_dialog_script();
        ASSERT_TRUE(open());
    }
    platform::Headless& h() { return *platform::headless(); }
    // Queues the answer and returns; the typing happens when the dialog opens. The text is
    // captured by copy because the caller's string may be gone by then.
    void type_into_input(std::string text, int button = platform::id::ok)
    {
        input_actions().push_back([text, button](platform::Window d) {
            h_enter(d, text);
            platform::headless()->press_button(platform::dialog_item(d, button));
        });
    }
    static void h_enter(platform::Window d, const std::string& text)
    {
        platform::headless()->enter_text(platform::dialog_item(d, resources::input_control::text), text);
    }
};

TEST_F(ComposerWindow, MenusShortcutsAndTheDoubleClickEditTheList)
{
    EXPECT_EQ(composer::all_lines(shell::window_composer()), Lines{""});
    EXPECT_TRUE(h().choose_menu(window(), cmd::delay_1));
    EXPECT_TRUE(h().choose_menu(window(), cmd::add_exit));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ">exit", ""}));
    EXPECT_TRUE(shell::window_state().command_used);
    EXPECT_TRUE(shell::composer_unsaved());

    // Ctrl+Z twice, Ctrl+Shift+Z once.
    EXPECT_TRUE(h().press_shortcut(window(), "Ctrl+Z"));
    // Two undos match the two commands and lead back to the single empty line; the one redo after
    // them restores the delay but not >exit.
    EXPECT_TRUE(h().press_shortcut(window(), "Ctrl+Z"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), Lines{""});
    EXPECT_TRUE(h().press_shortcut(window(), "Ctrl+Shift+Z"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ""}));

    // Ctrl+C, Ctrl+V, Ctrl+X, Del on a picked line.
    ASSERT_TRUE(h().pick_list_item(item(100), 0));
    EXPECT_TRUE(h().press_shortcut(window(), "Ctrl+C"));
    EXPECT_EQ(platform::clipboard_text(), ">delay 1 seconds");
    EXPECT_TRUE(h().press_shortcut(window(), "Ctrl+V"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ">delay 1 seconds", ""}));
    ASSERT_TRUE(h().pick_list_item(item(100), 0));
    EXPECT_TRUE(h().press_shortcut(window(), "Ctrl+X"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 1 seconds", ""}));
    ASSERT_TRUE(h().pick_list_item(item(100), 0));
    EXPECT_TRUE(h().press_shortcut(window(), "Del"));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), Lines{""});
    EXPECT_FALSE(h().press_shortcut(window(), "Ctrl+Q"));

    // A double click edits the line.
    h().choose_menu(window(), cmd::add_wait);
    type_into_input(">delay 3 seconds");
    // The third argument makes the pick a double click, and the text queued above replaces the
    // wait's line.
    ASSERT_TRUE(h().pick_list_item(item(100), 0, true));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 3 seconds", ""}));
}

TEST_F(ComposerWindow, UndoAndRedoWalkBackAndForthOverTenMixedEdits)
{
    auto select = [&](int i) { ASSERT_TRUE(h().pick_list_item(item(100), i)); };
    // Entry 0 is the list before any edit and entry i the list after edit i, so ten steps give
    // eleven entries.
    std::vector<Lines> states = {composer::all_lines(shell::window_composer())};
    auto step = [&](const std::function<void()>& edit) {
        edit();
        states.push_back(composer::all_lines(shell::window_composer()));
    };
    shell::window_state().mode.working_dir = "/cards";
    step([&] { platform::script_file_dialog("/cards/A.GIF"); h().choose_menu(window(), cmd::add_gif); });
    step([&] {   // a second picture: the delay question, then the file
        type_into_input("1.0 seconds");
        platform::script_file_dialog("/cards/B.GIF");
        h().choose_menu(window(), cmd::add_gif);
    });
    step([&] { platform::script_file_dialog("/cards/P.BMP"); h().choose_menu(window(), cmd::add_colors); });
    step([&] { h().choose_menu(window(), cmd::delay_2); });
    step([&] { type_into_input("made here"); h().choose_menu(window(), cmd::add_comment); });
    // Item 2 is the comment just added, after the colors line and >delay 2 seconds; the edit turns
    // it into >delay 3 seconds.
    step([&] { select(2); type_into_input(">delay 3 seconds"); h().choose_menu(window(), cmd::edit_entry); });
    step([&] { select(1); h().press_shortcut(window(), "Ctrl+X"); });
    // Puts the cut >delay 2 seconds back at item 3, between A.GIF and >delay 1.0 seconds.
    step([&] { select(3); h().press_shortcut(window(), "Ctrl+V"); });
    // Pick 2 is A.GIF, whose name serves as the label, so no INPUT answer is queued.
    step([&] { picks().push_back(2); h().choose_menu(window(), cmd::add_loop); });
    // Item 0 is the colors line, which is why states[10] has none.
    step([&] { select(0); h().press_shortcut(window(), "Del"); });
    ASSERT_EQ(states.size(), 11u);
    // Colors from leaves the cursor on A.GIF, which the delay and the
    // comment then go before; the loop's label goes before A.GIF.
    EXPECT_EQ(states[10], (Lines{">delay 3 seconds", "#A.GIF", "A.GIF", ">delay 2 seconds", ">loop #A.GIF",
                                 ">delay 1.0 seconds", "B.GIF", ""}));
    // An edit that changed nothing would leave two equal entries, and the undo checks below could
    // not tell whether a step was taken.
    for (std::size_t i = 1; i < states.size(); ++i) EXPECT_NE(states[i], states[i - 1]) << "edit " << i;

    // Reads the menu afresh at each call, so the grayed flags are the current ones; entry 0 is
    // Undo and entry 1 Redo.
    const auto edit_popup = [&] {
        for (const auto& e : platform::menu_entries(platform::get_menu(window())))
            if (e.text == "Edit") return e.popup;
        return std::vector<platform::MenuEntry>{};
    };
    // From i = 10 down to 1, each undo must give the list before edit i. The index is unsigned, so
    // the loop stops at i > 0 instead of counting below zero.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(h().press_shortcut(window(), "Ctrl+Z")) << i;
        EXPECT_EQ(composer::all_lines(shell::window_composer()), states[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_TRUE(edit_popup()[0].grayed);   // nothing more to undo
    EXPECT_FALSE(h().press_shortcut(window(), "Ctrl+Z"));
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(h().press_shortcut(window(), "Ctrl+Shift+Z")) << i;
        EXPECT_EQ(composer::all_lines(shell::window_composer()), states[i]) << "redo to " << i;
    }
    EXPECT_TRUE(edit_popup()[1].grayed);
    // Back three and forward one by the menu items themselves.
    for (int i = 0; i < 3; ++i) h().choose_menu(window(), cmd::undo);
    // 10 - 3 + 1 = 8: the list after edit 8, with steps left both ways, so neither entry is
    // grayed.
    h().choose_menu(window(), cmd::redo);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), states[8]);
    EXPECT_FALSE(edit_popup()[0].grayed);
    EXPECT_FALSE(edit_popup()[1].grayed);
}

TEST_F(ComposerWindow, UndoAndRedoStandAtTheTopOfEdit)
{
    const auto bar = platform::menu_entries(platform::get_menu(window()));
    const auto edit = std::find_if(bar.begin(), bar.end(), [](const auto& e) { return e.text == "Edit"; });
    // The iterator points into bar, so the menu copy has to stay in a variable; end must be ruled
    // out before it is dereferenced.
    ASSERT_NE(edit, bar.end());
    ASSERT_GE(edit->popup.size(), 3u);
    EXPECT_EQ(edit->popup[0].text, "&Undo");
    EXPECT_EQ(edit->popup[0].shortcut, "Ctrl+Z");
    EXPECT_EQ(edit->popup[1].text, "&Redo");
    EXPECT_EQ(edit->popup[1].shortcut, "Ctrl+Shift+Z");
    EXPECT_TRUE(edit->popup[2].separator);
}

TEST_F(ComposerWindow, AnInputButtonRunsItsCommandOnceTheEditIsOver)
{
    std::vector<int> ran;
    // Replaces the command's handler with one that records the call, so the test sees the command
    // run without a file being viewed.
    composer::set_command(shell::window_composer(), cmd::view_file, [&](composer::ComposerState&, unsigned) { ran.push_back(cmd::view_file); });
    h().choose_menu(window(), cmd::delay_2);
    ASSERT_TRUE(h().pick_list_item(item(100), 0));
    input_actions().push_back([](platform::Window d) {
        // The command line shows no View button; press it as a script can.
        platform::send_message(d, platform::event::Command{cmd::view_file});
    });
    h().choose_menu(window(), cmd::edit_entry);
    // Exactly one entry means that the command ran once. Nothing was typed, so the line stays as
    // it was.
    EXPECT_EQ(ran, std::vector<int>{cmd::view_file});
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{">delay 2 seconds", ""}));
}

} // namespace
