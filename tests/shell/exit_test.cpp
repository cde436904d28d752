// The exit sequence: what it remembers, what it asks, what it removes.

#include "window_fixture.h"

#include "player/temp_files.h"

#include "platform/file.h"
#include "platform/icon.h"
#include "platform/list_box.h"
#include "platform/paths.h"

#include <algorithm>

namespace {

using shell_test::WindowCases;
using shell_test::WindowTest;

// Each case shows in the test list by its name.
template <class Case>
    requires requires(const Case& c) { c.name; }
// GoogleTest finds this by the argument's namespace and uses it to print a test's parameter. The
// constraint limits it to types with a name, so it takes no part in printing anything else.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

struct LastCardCase {
    const char* name;
    bool card;            // started on a card from the command line
    bool visual;          // the Vazere Zidirire is on screen at exit
    int command;          // a command given first (0: none)
    bool cleared;
};
// Commands 949 and 950 are neighbours with opposite results: Help leaves the run counted as
// nothing done, while 949 keeps the setting, as opening a file does.
const LastCardCase last_card_cases[] = {
    {"composer, nothing done", false, false, 0, true},
    {"composer, Help only", false, false, 950, true},
    {"composer, a file opened", false, false, 106, false},
    {"composer, command 949", false, false, 949, false},
    {"Vazere Zidirire, nothing done", false, true, 0, true},
    {"a card played from the command line", true, false, 0, false},
};
using ExitLastCard = WindowCases<LastCardCase>;

// LastCard is set to HELLO before start-up; after the exit it must read empty in the cleared rows
// and still HELLO in the others. The window must be gone in every row.
TEST_P(ExitLastCard, ClearsLastCardOnlyWhenNoComposerCommandWasGiven)
{
    const LastCardCase& c = GetParam();
    set("LastCard", "HELLO");
    if (c.card) card_with_picture({320, 200});
    ASSERT_TRUE(open(c.card ? "CARD.VLN" : ""));
    headless_->run_for(10);
    if (c.command) platform::send_message(window(), platform::event::Command{c.command});
    if (c.visual) {
        shell::window_state().mode.edit_mode = false;
        shell::window_state().mode.visual_mode = true;
    }
    EXPECT_TRUE(shell::exit_sequence());
    EXPECT_EQ(get("LastCard"), c.cleared ? "" : "HELLO");
    EXPECT_FALSE(platform::is_window(window()));
}
INSTANTIATE_TEST_SUITE_P(Exit, ExitLastCard, ::testing::ValuesIn(last_card_cases), test_support::CaseName{});

struct RectangleCase { const char* name; bool card; bool visual; bool written; };
const RectangleCase rectangle_cases[] = {
    {"composer list", false, false, true},
    {"Vazere Zidirire", false, true, false},
    {"card from the command line", true, false, false},
};
using ExitRectangle = WindowCases<RectangleCase>;

TEST_P(ExitRectangle, WritesTheWindowRectangleOnlyFromTheComposersList)
{
    const RectangleCase& c = GetParam();
    if (c.card) card_with_picture({320, 200});
    ASSERT_TRUE(open(c.card ? "CARD.VLN" : ""));
    headless_->run_for(10);
    // Left, top, right and bottom: a window 400 wide and 300 high. The settings checked below hold
    // the edges, so w_right is 470 and not the width.
    platform::move_window(window(), {70, 60, 470, 360}, true);
    if (c.visual) {
        shell::window_state().mode.edit_mode = false;
        shell::window_state().mode.visual_mode = true;
    }
    EXPECT_TRUE(shell::exit_sequence());
    if (c.written) {
        EXPECT_EQ(get("w_left"), "70");
        EXPECT_EQ(get("w_top"), "60");
        EXPECT_EQ(get("w_right"), "470");
        EXPECT_EQ(get("w_bottom"), "360");
    } else {
        // The marker stands for a key that isn't there at all, so this also catches an exit that
        // writes empty values.
        for (const char* key : {"w_left", "w_top", "w_right", "w_bottom"}) EXPECT_EQ(get(key), "<absent>") << key;
    }
}
INSTANTIATE_TEST_SUITE_P(Exit, ExitRectangle, ::testing::ValuesIn(rectangle_cases), test_support::CaseName{});

struct UnsavedCase {
    const char* name;
    bool playing;                 // a card plays when Exit comes
    platform::Answer answer;
    bool save_succeeds;
    bool leaves;
    // Whether a save was attempted, not whether it worked: the abandoned save has true here and
    // still doesn't leave.
    bool saved;
};
const UnsavedCase unsaved_cases[] = {
    {"No", false, platform::Answer::no, true, true, false},
    {"Yes, saved", false, platform::Answer::yes, true, true, true},
    {"Yes, save abandoned", false, platform::Answer::yes, false, false, true},
    {"Cancel in the composer", false, platform::Answer::cancel, true, false, false},
    {"Cancel while a card plays", true, platform::Answer::cancel, true, false, false},
};
using ExitUnsaved = WindowCases<UnsavedCase>;

// No leaves without saving, Yes leaves if the save succeeds, and Cancel stays. The question must
// come exactly once in each case.
TEST_P(ExitUnsaved, TheUnsavedCardQuestionDecidesWhetherToLeave)
{
    const UnsavedCase& c = GetParam();
    bool saved = false;
    // The doubles decide what the exit learns: the card counts as unsaved, and the save notes that
    // it was called before it returns the row's result.
    shell_test::doubles().composer.unsaved = [] { return true; };
    shell_test::doubles().composer.save_for_exit = [&] { saved = true; return c.save_succeeds; };
    ASSERT_TRUE(open(""));
    // The list needs a line in it: ExitSavedList shows that an empty one brings no question even
    // when the card counts as unsaved.
    platform::list_add(item(100), "PIC.GIF");
    platform::list_add(item(100), "");
    if (c.playing) shell::play_card();
    boxes_->answer_next(c.answer);

    // Closing a playing card's window returns to the composer without
    // asking; the exit sequence meets a playing card only when called
    // directly (a card's exit).
    if (c.playing) {
        EXPECT_EQ(shell::exit_sequence(), c.leaves);
    } else {
        EXPECT_TRUE(headless_->choose_system_menu(window(), platform::syscmd::close));
    }
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->lines()[0], "Vorlin: Card not saved.  Save now?");
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::yes_no_cancel | platform::box::icon_question);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(!platform::is_window(window()), c.leaves);
    if (!c.leaves) {
        EXPECT_FALSE(shell::current_player().run.closing);   // the window works on
        EXPECT_TRUE(shell::window_state().mode.edit_mode);  // back in (or still in) the composer
    }
}
INSTANTIATE_TEST_SUITE_P(Exit, ExitUnsaved, ::testing::ValuesIn(unsaved_cases), test_support::CaseName{});

struct SavedListCase { const char* name; bool filled; };
const SavedListCase saved_list_cases[] = {{"empty list", false}, {"saved card", true}};
using ExitSavedList = WindowCases<SavedListCase>;

// Two separate reasons for silence: the empty list counts as unsaved here but has nothing to save,
// and the filled list counts as saved.
TEST_P(ExitSavedList, AsksNoQuestion)
{
    const bool filled = GetParam().filled;
    shell_test::doubles().composer.unsaved = [&] { return !filled; };   // filled lists were saved
    ASSERT_TRUE(open(""));
    if (filled) platform::list_add(item(100), "PIC.GIF");
    EXPECT_TRUE(shell::exit_sequence());
    EXPECT_TRUE(boxes_->boxes().empty());
}
INSTANTIATE_TEST_SUITE_P(Exit, ExitSavedList, ::testing::ValuesIn(saved_list_cases), test_support::CaseName{});

// Exit removes the scratch files this run wrote and nothing else: a preview
// card or a silent sound that was there before the run stays.
TEST_F(WindowTest, ExitRemovesOnlyThePreviewAndSilentSoundItWroteAndPutsTheOldIconBack)
{
    struct Case { const char* name; bool written_by_this_run; };
    // The files are the same in both passes; what differs is whether they are entered in the run's
    // temp_files, and that alone decides whether exit deletes them.
    for (const Case c : {Case{"written by this run", true}, Case{"there before the run", false}}) {
        SCOPED_TRACE(c.name);
        // set_class_icon returns the icon it replaces. This call keeps the old one and leaves the
        // name empty; the last call puts it back and, by returning an empty name, shows that exit
        // restored what was there before start-up.
        const std::string before = platform::set_class_icon("");
        const std::string null_wav = platform::join_path(platform::windows_dir(), "~null.wav");
        ASSERT_TRUE(open(""));
        ASSERT_TRUE(platform::write_whole_file(null_wav, "the user's own"));
        ASSERT_TRUE(platform::write_whole_file("~PREVIEW.VLN", "GIF89a"));
        if (c.written_by_this_run) {
            shell::current_player().run.temp_files.note_created_file(null_wav);
            shell::current_player().run.temp_files.note_created_file("~PREVIEW.VLN");
        }
        // Never entered in temp_files, so it must stay in both passes.
        ASSERT_TRUE(platform::write_whole_file("KEEP.VLN", "GIF89a"));
        int temp_deletes = 0;
        // Counts the calls, which must come to one per exit whether or not files were entered.
        shell_test::doubles().player.delete_temp_files = [&] { ++temp_deletes; };

        EXPECT_TRUE(headless_->choose_menu(window(), resources::cmd::exit));
        EXPECT_FALSE(platform::is_window(window()));
        EXPECT_EQ(platform::file_exists("~PREVIEW.VLN"), !c.written_by_this_run);
        EXPECT_TRUE(platform::file_exists("KEEP.VLN"));
        EXPECT_EQ(platform::file_exists(null_wav), !c.written_by_this_run);
        if (!c.written_by_this_run) {
            EXPECT_EQ(platform::read_whole_file(null_wav), "the user's own");
        }
        EXPECT_EQ(temp_deletes, 1);
        EXPECT_EQ(platform::set_class_icon(before), "");   // the icon in force before start-up is back
        // In the second pass exit leaves the file, so the test removes it itself.
        platform::delete_file("~PREVIEW.VLN");
    }
}

// A null installed leaves the setting unwritten; notice says whether the dialog is expected.
struct NoticeCase { const char* name; bool card; const char* installed; bool notice; };
const NoticeCase notice_cases[] = {
    {"composer from its own file", false, nullptr, false},
    {"card from the command line", true, nullptr, true},
    {"card, installed copy", true, "1", false},
};
using ExitNotice = WindowCases<NoticeCase>;

TEST_P(ExitNotice, IsShownUnlessRunAsComposerOrInstalled)
{
    const NoticeCase& c = GetParam();
    // Each notice is the EXIT_DIALOG, which closes by itself when nobody answers.
    const auto notices = [this] {
        const auto& asked = headless_->dialogs_asked();
        return std::count(asked.begin(), asked.end(), "EXIT_DIALOG");
    };
    // Taken before the window opens, as the dialog list keeps growing; the difference is what this
    // run added.
    const auto before = notices();
    if (c.installed) set("Installed", c.installed);
    if (c.card) card_with_picture({320, 200});
    ASSERT_TRUE(open(c.card ? "CARD.VLN" : ""));
    headless_->run_for(10);
    EXPECT_TRUE(headless_->choose_system_menu(window(), platform::syscmd::close));
    EXPECT_EQ(notices() - before, c.notice ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Exit, ExitNotice, ::testing::ValuesIn(notice_cases), test_support::CaseName{});

} // namespace

namespace {

// The end-of-card notice at exit: after a card that was played, not after
// the composer, and not for an installed copy.
class ExitNoticeDialog : public shell_test::WindowTest {};

TEST_F(ExitNoticeDialog, FollowsAPlayedCardUnlessInstalled)
{
    // The first pass writes an empty Installed, which counts as not installed, and the second
    // writes 1.
    for (const bool installed : {false, true}) {
        set("Installed", installed ? "1" : "");
        card_with_picture({40, 30});
        ASSERT_TRUE(open("card.vln"));
        std::string text;
        // The text is read while the dialog is up, and OK closes it. The script holds a reference
        // to text, so clear_dialog_scripts has to drop it before text goes out of scope at the end
        // of the pass.
        headless_->script_dialog("EXIT_DIALOG", [&text](platform::Window d) {
            text = platform::item_text(d, 102);
            platform::headless()->press_button(platform::dialog_item(d, platform::id::ok));
        });
        const std::size_t before = headless_->dialogs_asked().size();
        EXPECT_TRUE(shell::exit_sequence());
        const auto& asked = headless_->dialogs_asked();
        // The search starts at the old size, so dialogs asked for in an earlier pass don't count.
        const bool shown = std::find(asked.begin() + static_cast<long>(before), asked.end(), "EXIT_DIALOG") != asked.end();
        EXPECT_EQ(shown, !installed);
        if (!installed) {
            EXPECT_TRUE(text.starts_with("This card was made with Vorlin")) << text;
        }
        headless_->clear_dialog_scripts("EXIT_DIALOG");
    }
}

TEST_F(ExitNoticeDialog, IsTheAboutBoxOfThePlayer)
{
    card_with_picture({40, 30});
    shell::window_state().player_only = true;
    ASSERT_TRUE(open("card.vln"));
    const std::size_t before = headless_->dialogs_asked().size();
    EXPECT_TRUE(headless_->choose_system_menu(window(), resources::syscmd::about));
    // One new entry, so About opens a single dialog; unlike the exit, it leaves the window
    // standing.
    ASSERT_EQ(headless_->dialogs_asked().size(), before + 1) << "closed by itself when nobody answers";
    EXPECT_EQ(headless_->dialogs_asked().back(), "EXIT_DIALOG");
    EXPECT_TRUE(platform::is_window(window()));
}

} // namespace
