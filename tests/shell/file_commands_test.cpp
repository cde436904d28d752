// The composer's file commands in the main window on the headless
// platform, chosen from the menus with the dialogs and boxes answered by
// script: new playlists, saving and opening them, Save/Build and Preview,
// and the Help, Info, Create and Edit commands.

#include "shell/exit_notice.h"
#include "shell/frame_editor_mode.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/playlist_file.h"
#include "composer/undo_history.h"

#include "cardfile/marker_search.h"
#include "platform/file.h"

#include "platform/file_dialog.h"
#include "platform/list_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/timer.h"

#include "scenario_fixture.h"
#include "window_fixture.h"

#include "case_names.h"
#include "gif_oracle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
namespace cmd = resources::cmd;
using platform::Answer;
using Lines = std::vector<std::string>;

// The scripted open-file dialog: answers queued in order, requests recorded.
struct FileDialogs {
    // The queue of answers and the record of requests belong to the platform layer, not to this
    // object, and so outlive a test. Clearing at both ends keeps an answer that one test left
    // unused from being taken by the first file dialog of the next.
    FileDialogs() { platform::clear_file_dialog_script(); }
    ~FileDialogs() { platform::clear_file_dialog_script(); }
    // An empty optional stands for the user cancelling the dialog. The answer must be queued
    // before the command that opens the dialog, because the dialog is answered while the command
    // runs.
    void answer_next(std::optional<std::string> path) { platform::script_file_dialog(std::move(path)); }
    // The requests come in the order the dialogs were opened, so a test can match the first entry
    // with its first command. The reference is to the platform's own list, which goes on growing
    // with later commands.
    const std::vector<platform::FileDialogRequest>& asked() const { return platform::file_dialogs_asked(); }
};

// Drives the composer the way a user does: SetUp opens the main window in list mode, a test queues
// its answers, and menu() runs a command to its end. Three separate queues feed a command: boxes_
// for message boxes, dialogs for file dialogs and answer_input() for the INPUT dialog. Within one
// queue the order must follow the order of the questions; between queues it does not matter.
class FileCommands : public shell_test::WindowTest {
protected:
    void TearDown() override
    {
        // The scripts go while the headless platform is still up, before the base class takes its
        // part down. The WELCOME script that one test installs holds a reference to a local string
        // of that test, so it must not be left for a later one.
        headless_->clear_dialog_scripts("INPUT");
        headless_->clear_dialog_scripts("WELCOME");
        WindowTest::TearDown();
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without an
        // open window in list mode.
        ASSERT_TRUE(open(""));
        ASSERT_TRUE(shell::window_state().mode.edit_mode);
        // Boxes shown while the program started are dropped here, so that index 0 in a test is the
        // first box its own commands brought up.
        boxes_->clear();
        install_input_script();
        // The answer list is static and lasts from one test to the next; whatever an earlier test
        // did not use up is thrown away here.
        input_answers().clear();
        // The record of dialogs is not emptied but measured: count_input_dialogs() starts counting
        // at this position.
        dialogs_before_ = headless_->dialogs_asked().size();
    }

    // The commands under test save under bare names such as first.MRW, and those files land in
    // this folder. The tests find them again through this path.
    std::string work(const std::string& name) const { return (env_->work() / name).string(); }

    // The answers of the INPUT dialogs to come, in order: a text with OK,
    // or nothing for Cancel; once they are used up, Cancel. One script
    // reads this list.
    static std::vector<std::optional<std::string>>& input_answers()
    {
        // A function-local static, so that the INPUT script, a lambda without captures, can reach
        // the list without holding a pointer to a fixture that ends with its test.
        static std::vector<std::optional<std::string>> answers;
        return answers;
    }
    void answer_input(std::optional<std::string> text) { input_answers().push_back(std::move(text)); }
    // Caption, prompt and preset of the last INPUT dialog.
    struct InputSeen {
        // SetUp does not reset these texts, so they are worth reading only after a command that
        // did open an INPUT dialog.
        std::string caption, prompt, preset;
    };
    static InputSeen& last_input()
    {
        static InputSeen seen;
        return seen;
    }
    static void install_input_script()
    {
        // Removes an earlier INPUT script first, so that a single script takes the answers. With
        // two of them, one dialog could use up two entries.
        platform::headless()->clear_dialog_scripts("INPUT");
        platform::headless()->script_dialog("INPUT", [](platform::Window d) {
            auto& answers = input_answers();
            std::optional<std::string> text;
            if (!answers.empty()) {
                // Each dialog takes one entry from the front, so answers are used in the order
                // they were queued. An empty list leaves text unset, which ends below in Cancel,
                // the same as a queued empty optional.
                text = answers.front();
                answers.erase(answers.begin());
            }
            // The dialog is recorded before the answer goes into its edit field 101. Taken
            // afterwards, the preset would be the scripted text instead of what the command
            // offered.
            last_input() = {platform::window_text(d), platform::item_text(d, 102), platform::item_text(d, 101)};
            if (text) platform::set_item_text(d, 101, *text);
            // The button is pressed last, as OK must find the text already in place. On Cancel the
            // field keeps its preset.
            platform::headless()->press_button(platform::dialog_item(d, text ? platform::id::ok : platform::id::cancel));
        });
    }

    // ASSERT_TRUE leaves only this helper, not the test that called it, so a test goes on after a
    // menu entry that could not be chosen. The streamed id tells which entry it was.
    void menu(int id) { ASSERT_TRUE(headless_->choose_menu(window(), id)) << id; }

    // Reads in binary, so line ends are compared as the bytes \r\n. A file that cannot be opened
    // gives an empty string, so comparing with a text that is not empty also proves that the file
    // exists.
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::string& path, const std::string& bytes)
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // next command already finds the whole file.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Compares with the whole line as lines() joins it, caption, colon, blank and text, for
    // example "card.VLN: Preview Card Now?". A text alone does not match.
    bool asked(const std::string& line) const
    {
        for (const std::string& l : boxes_->lines())
            if (l == line) return true;
        return false;
    }
    // INPUT dialogs asked since the test began.
    int count_input_dialogs() const
    {
        int n = 0;
        const auto& asked = headless_->dialogs_asked();
        // The comparison counts as 1 or 0, so other dialogs, such as WELCOME, add nothing. Entries
        // before dialogs_before_ belong to the start of the program.
        for (std::size_t i = dialogs_before_; i < asked.size(); ++i) n += asked[i] == "INPUT";
        return n;
    }
    std::size_t dialogs_before_ = 0;
    // Back from the stage to the composer, as closing the card's window does.
    void close_stage() { ASSERT_TRUE(headless_->choose_system_menu(window(), platform::syscmd::close)); }

    // As a member it is built before SetUp runs and destroyed after TearDown, so its two clearings
    // enclose the whole life of the window.
    FileDialogs dialogs;
};

// A full round trip: build a list by menu, save it, empty the list and read the file back. Both
// comparisons use the same three lines, so a loss in writing or in reading shows up.
TEST_F(FileCommands, ANewPlaylistFromTheAddMenuIsSavedAndOpenedAgain)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    menu(cmd::new_playlist);
    dialogs.answer_next(work("A.GIF"));
    menu(cmd::add_gif);
    menu(cmd::delay_1);
    // The empty string at the end is the list's own last line, where further lines go in. It is
    // there even in an empty list and is saved as well, which is why the file below ends in two
    // line ends.
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"A.GIF", ">delay 1 seconds", ""}));
    EXPECT_FALSE(shell::window_composer().card_saved);

    set("OpenCard", "offered");
    // The name is chosen to need changing. Its nine characters come out as the eight of my_card_:
    // the blank and the dot turn into underscores and the final x is gone.
    answer_input("my card.x");
    menu(cmd::save_playlist);
    EXPECT_EQ(last_input().caption, "Vorlin");
    EXPECT_EQ(last_input().prompt, "Enter a short name for your card:");
    EXPECT_EQ(last_input().preset, "offered");
    EXPECT_EQ(read(work("my_card_.MRW")), "A.GIF\r\n>delay 1 seconds\r\n\r\n");
    EXPECT_EQ(get("LastCard"), "my_card_");
    EXPECT_EQ(get("OpenCard"), "my_card_");
    EXPECT_TRUE(shell::window_composer().card_saved);
    EXPECT_EQ(platform::item_text(window(), 102), "Play List:   " + work("my_card_.MRW"));

    // The card was just saved, so New empties the list without a question. A question here would
    // be caught by the check for no boxes at the end.
    menu(cmd::new_playlist);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{""}));
    dialogs.answer_next(work("my_card_.MRW"));
    menu(cmd::open_playlist);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"A.GIF", ">delay 1 seconds", ""}));
    EXPECT_TRUE(shell::window_state().mode.edit_mode) << "a playlist opens in the list, not on the stage";
    // Adding the picture and opening the playlist each asked for a file; New and Save did not. The
    // count is asserted before the two entries are indexed.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].pattern, "*.gif");
    EXPECT_EQ(dialogs.asked()[1].pattern, "*.mrw");
    // The message after << is evaluated only when the check fails, and then there is at least one
    // box, so front() has something to return.
    EXPECT_TRUE(boxes_->boxes().empty()) << boxes_->lines().front();
}

// Goes through the three answers to the question: Cancel drops the command, Yes saves and also
// ends the command, and No lets the command continue without saving.
TEST_F(FileCommands, TheUnsavedCardQuestionGuardsNewAndOpen)
{
    // Inserting straight into the list marks the card as unsaved, just as a menu command does.
    // That is what brings up the question.
    composer::insert_line(shell::window_composer(), "A.GIF");
    boxes_->answer_next(Answer::cancel);
    menu(cmd::new_playlist);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"A.GIF", ""})) << "Cancel keeps the card";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Card not saved.  Save now?");
    EXPECT_EQ(boxes_->boxes()[0].caption, "Vorlin");
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::yes_no_cancel | platform::box::icon_question);

    // Yes saves and ends the command; the user gives it again.
    boxes_->answer_next(Answer::yes);
    answer_input("first");
    // Yes leads to the name dialog, hence the queued "first". The list still holds A.GIF
    // afterwards, which shows that New itself was not carried out.
    menu(cmd::new_playlist);
    EXPECT_EQ(read(work("first.MRW")), "A.GIF\r\n\r\n");
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"A.GIF", ""}));

    // The Yes above left the card saved, so another change is needed before the question can come
    // up again.
    composer::insert_line(shell::window_composer(), ">exit");
    boxes_->answer_next(Answer::no);
    menu(cmd::open_card);
    EXPECT_TRUE(shell::window_composer().card_saved) << "No counts as saved";
    // No path was queued for this dialog; that it was asked for at all is proof that Open went
    // past the question.
    EXPECT_EQ(dialogs.asked().size(), 1u) << "and the command goes on to its dialog";
}

// The palette question depends on the first line alone: a >colors line there, in small or capital
// letters, already names the palette. Each case builds the same card under the same name.
TEST_F(FileCommands, SaveBuildAsksForAPaletteOnlyWithoutAColoursLineFirst)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    const std::string palette_box =
        "Select Palette: Do you want to select a .gif file or 256-color .bmp file containing all the colors you "
        "are using (smooths animation on 256 color systems)?";
    struct Case {
        Lines lines;
        bool asks;
    };
    for (const Case& c : {Case{{"A.GIF", ">delay 1", ""}, true}, Case{{">colors A.GIF", "A.GIF", ""}, false},
                          Case{{">COLORS A.GIF", "A.GIF", ""}, false}}) {
        // Queued names, recorded boxes and built files would carry over from the case before. An
        // old card.VLN, above all, would bring up the overwrite question and change the run of
        // boxes.
        input_answers().clear();
        boxes_->clear();
        fs::remove(work("card.VLN"));
        fs::remove(work("card.MRW"));
        composer::load_lines(shell::window_composer(), c.lines);
        // Only the name is queued. The palette and preview boxes get no scripted answer, and the
        // checks below rest on both being taken as No.
        answer_input("card");
        menu(cmd::build_card);
        EXPECT_EQ(asked(palette_box), c.asks) << c.lines[0];
        EXPECT_TRUE(asked("card.VLN: Preview Card Now?")) << c.lines[0];
        EXPECT_TRUE(fs::exists(work("card.VLN"))) << "No to the palette builds as it is";
        EXPECT_TRUE(fs::exists(work("card.MRW")));
        EXPECT_TRUE(shell::window_state().mode.edit_mode) << "No to the preview stays in the list";
    }
    for (const auto& b : boxes_->boxes()) {
        if (b.caption == "Select Palette") {
            EXPECT_EQ(b.style, platform::box::yes_no | platform::box::icon_question);
        }
        if (b.text == "Preview Card Now?") {
            EXPECT_EQ(b.style, platform::box::yes_no | platform::box::icon_question);
        }
    }
}

// Choosing a palette puts a >colors line at the top and starts the build over, so the user goes
// through the name dialog twice.
TEST_F(FileCommands, YesToThePaletteRunsColoursFromAndAsksTheNameAgain)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    composer::load_lines(shell::window_composer(), {"A.GIF", ""});
    answer_input("pal");
    // The second copy serves the repeated name dialog. Without it the list of answers would be
    // used up and the dialog would be cancelled, ending the build before pal.VLN is written.
    answer_input("pal");
    // One answer is enough: in the second round the list starts with >colors, so the palette
    // question is not put again.
    boxes_->answer_next(Answer::yes);   // palette
    dialogs.answer_next(work("A.GIF"));
    menu(cmd::build_card);
    EXPECT_EQ(composer::line_text(shell::window_composer(), 0), ">colors A.GIF");
    EXPECT_EQ(count_input_dialogs(), 2) << "the name is asked again";
    EXPECT_TRUE(fs::exists(work("pal.VLN")));
    // The file holds the new first line, so the playlist was saved again in the second round and
    // not just before the palette question.
    EXPECT_EQ(read(work("pal.MRW")), ">colors A.GIF\r\nA.GIF\r\n\r\n");

    // A cancelled palette dialog ends the build; the playlist saved before it stays.
    boxes_->clear();
    fs::remove(work("two.VLN"));
    composer::load_lines(shell::window_composer(), {"A.GIF", ""});
    answer_input("two");
    boxes_->answer_next(Answer::yes);
    // The empty optional cancels the file dialog after the palette question was answered with Yes.
    dialogs.answer_next(std::nullopt);
    menu(cmd::build_card);
    // The playlist exists and the card does not: saving comes before the palette question, and
    // building comes after it.
    EXPECT_TRUE(fs::exists(work("two.MRW")));
    EXPECT_FALSE(fs::exists(work("two.VLN")));
}

TEST_F(FileCommands, TheCardNameIsMadeSafeAndOverwriteNoEndsTheBuild)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    // Starting with >colors keeps the palette question away, so the overwrite question is the
    // first and only box.
    composer::load_lines(shell::window_composer(), {">colors A.GIF", "A.GIF", ""});
    // The old file lies under the changed name, not under the one typed in. The question therefore
    // shows that the name is converted before the folder is searched for it.
    write(work("my_card_.VLN"), "old card");
    answer_input("my card.x");
    boxes_->answer_next(Answer::no);   // overwrite
    menu(cmd::build_card);
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes()[0].text, "Overwrite existing file(s)?");
    EXPECT_EQ(boxes_->boxes()[0].caption, "my_card_.VLN");
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::yes_no | platform::box::icon_question);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(read(work("my_card_.VLN")), "old card");
    // With No the playlist is not written either. The overwrite question comes ahead of saving,
    // unlike the palette question, which comes after it.
    EXPECT_FALSE(fs::exists(work("my_card_.MRW")));

    // A folder in the name stays in the working directory; Cancel asks nothing more.
    boxes_->clear();
    answer_input("../up");
    menu(cmd::save_playlist);
    // Both dots and the slash each become an underscore, so "../up" turns into "___up" and no
    // longer names a parent folder.
    EXPECT_TRUE(fs::exists(work("___up.MRW")));
    answer_input(std::nullopt);
    menu(cmd::save_playlist);
    EXPECT_TRUE(boxes_->boxes().empty());
}

// A self-playing card is the player program with the card appended. The test checks the start of
// the file, the place where the card begins, and the permission to run it.
TEST_F(FileCommands, SaveBuildSelfPlayingWritesARunnableProgramCarryingTheCard)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    composer::load_lines(shell::window_composer(), {">colors A.GIF", "A.GIF", ""});
    answer_input("my self");
    menu(cmd::build_self_playing);
    // The name and the >colors line leave just the preview question, whose caption carries the
    // .EXE ending. The playlist is saved beside it under the same base name.
    EXPECT_EQ(boxes_->lines(), (Lines{"my_self.EXE: Preview Card Now?"}));
    EXPECT_EQ(shell::window_state().mode.card_path, "my_self.EXE");
    EXPECT_EQ(read(work("my_self.MRW")), ">colors A.GIF\r\nA.GIF\r\n\r\n");
    // The program part comes first, then the marker and the card.
    const std::string card = read(work("my_self.EXE"));
    ASSERT_GT(card.size(), 4u);
    // The literal is split in two because a hex escape takes as many hex digits as follow. Written
    // in one piece, the E of ELF would be read as part of the number.
    EXPECT_EQ(card.substr(0, 4), "\x7f" "ELF");
    platform::File in = platform::File::open_read(work("my_self.EXE"));
    ASSERT_TRUE(in);
    const auto marker_end = cardfile::find_marker_end(in);
    // Must hold before the optional is dereferenced below, where its value serves as an offset
    // into the bytes read earlier.
    ASSERT_TRUE(marker_end.has_value());
    // The offset found is the first byte after the marker, and the card's first picture starts
    // right there with its GIF signature.
    EXPECT_EQ(card.substr(static_cast<std::size_t>(*marker_end), 6), "GIF89a");
    EXPECT_NE(fs::status(work("my_self.EXE")).permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(FileCommands, AForwardLoopIsAnnouncedBeforeTheSecondPassExceptInAPreview)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    // The loop names a label that stands below it, so the first pass meets >loop #END before it
    // knows where #END is. A second pass can fill in the target.
    composer::load_lines(shell::window_composer(), {">colors A.GIF", "A.GIF", ">loop #END", "#END", ">delay 1", ""});
    answer_input("loops");
    menu(cmd::build_card);
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: Re-building to resolve forward loops.", "loops.VLN: Preview Card Now?"}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok);
    EXPECT_EQ(shell::window_composer().pass_count, 2);
    boxes_->clear();
    // The same list with the same forward loop takes two passes again, but a preview does so
    // without a box. The count is 2 and not 4, so it covers a single build.
    menu(cmd::preview);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(shell::window_composer().pass_count, 2);
}

// A preview builds under a fixed name, ~PREVIEW.VLN, and plays it at once. The card outlives the
// stage and is removed when the program exits.
TEST_F(FileCommands, PreviewAsksNoNameAndItsCardLastsUntilExit)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    composer::load_lines(shell::window_composer(), {"A.GIF", ">delay 1", ""});
    menu(cmd::preview);
    EXPECT_EQ(count_input_dialogs(), 0);
    EXPECT_TRUE(fs::exists(work("~PREVIEW.VLN")));
    EXPECT_FALSE(shell::window_state().mode.edit_mode) << "the preview plays";
    // Playing goes on by timers, and headless time moves only when it is told to. The stage takes
    // its width, 20, from the picture once the card has had time to run.
    headless_->run_for(300);
    EXPECT_EQ(shell::current_player().run.stage_width, 20);
    close_stage();
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(fs::exists(work("~PREVIEW.VLN"))) << "kept while the composer runs";
    // Neither building nor playing has touched the list, and coming back from the stage shows it
    // as it was.
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"A.GIF", ">delay 1", ""}));

    menu(cmd::exit);
    EXPECT_FALSE(fs::exists(work("~PREVIEW.VLN")));
    EXPECT_FALSE(platform::is_window(window()));
}

TEST_F(FileCommands, OpeningACardLoadsItsPlaylistWhenThereAndPlaysItEitherWay)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    // The long delay keeps the card on the stage during run_for(200); a card that reached its end
    // could have left the stage before the checks.
    composer::load_lines(shell::window_composer(), {"A.GIF", ">delay 99", ""});
    answer_input("HELLO");
    menu(cmd::build_card);
    ASSERT_TRUE(fs::exists(work("HELLO.VLN")));
    // The order matters: the first round needs HELLO.MRW beside the card, and the second deletes
    // it.
    for (bool with_playlist : {true, false}) {
        if (!with_playlist) fs::remove(work("HELLO.MRW"));
        // A list unlike the saved one, so the result tells the two cases apart. With the playlist
        // there it is replaced by A.GIF and the delay; without it >exit stays.
        composer::load_lines(shell::window_composer(), {">exit", ""});
        dialogs.answer_next(work("HELLO.VLN"));
        menu(cmd::open_card);
        const Lines expected = with_playlist ? Lines{"A.GIF", ">delay 99", ""} : Lines{">exit", ""};
        EXPECT_EQ(composer::all_lines(shell::window_composer()), expected) << with_playlist;
        EXPECT_FALSE(shell::window_state().mode.edit_mode) << "the card plays";
        EXPECT_TRUE(shell::window_state().mode.preview_pending);
        headless_->run_for(200);
        EXPECT_EQ(shell::current_player().run.stage_width, 20) << with_playlist;
        close_stage();
        EXPECT_TRUE(shell::window_state().mode.edit_mode);
    }
}

// The shortcuts must lead to the same commands as the menu: Ctrl+S asks for the name and writes
// the playlist, and F5 plays a preview without asking.
TEST_F(FileCommands, CtrlSSavesAndF5Previews)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    composer::load_lines(shell::window_composer(), {"A.GIF", ">delay 9", ""});
    answer_input("keys");
    ASSERT_TRUE(headless_->press_shortcut(window(), "Ctrl+S"));
    EXPECT_EQ(read(work("keys.MRW")), "A.GIF\r\n>delay 9\r\n\r\n");
    ASSERT_TRUE(headless_->press_shortcut(window(), "F5"));
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(fs::exists(work("~PREVIEW.VLN")));
}

// LastCard is kept only if a composer command was used in the session. The two rounds differ in a
// single command, delay_1, given before Exit.
TEST_F(FileCommands, ExitWithoutAComposerCommandClearsLastCard)
{
    for (bool command : {false, true}) {
        set("LastCard", "hello");
        // The flag belongs to the window state, so each round sets it back itself and does not
        // depend on what opening the window or the round before left there.
        shell::window_state().command_used = false;
        if (command) menu(cmd::delay_1);
        // Meant for the question about the unsaved card, which the new delay line brings up. With
        // No the program exits without asking for a name.
        boxes_->answer_next(Answer::no);
        menu(cmd::exit);
        EXPECT_EQ(get("LastCard"), command ? "hello" : "") << command;
        // Exit closed the window, so it is opened again for the next round and, after the last
        // one, for TearDown.
        ASSERT_TRUE(open(""));
    }
}

// Cancelling the name after Yes must call off the exit as well, or the card the user wanted to
// keep would be lost. The second try gives a name and ends the program.
TEST_F(FileCommands, ExitSavesOnYesAndStaysWhenTheNameIsCancelled)
{
    composer::insert_line(shell::window_composer(), "B.GIF");
    boxes_->answer_next(Answer::yes);
    answer_input(std::nullopt);
    menu(cmd::exit);
    EXPECT_TRUE(platform::is_window(window())) << "a cancelled name keeps the program running";

    boxes_->answer_next(Answer::yes);
    answer_input("last");
    menu(cmd::exit);
    EXPECT_EQ(read(work("last.MRW")), "B.GIF\r\n\r\n");
    EXPECT_FALSE(platform::is_window(window()));
}

// Loads a playlist with one example of each older form and checks the new lines, the notices, the
// saved settings and the single undo step.
TEST_F(FileCommands, LoadingConvertsOlderLinesWithEachNoticeOnce)
{
    // The lines map in order. " c" and PAL.GIF join into one >colors line, " 2.5 wait" and " 1"
    // become delays, >move gains draw, and the unreadable repeat leaves an empty line. The last
    // line, >start bird, gains the number 1 and is read although no line end follows it.
    write(work("OLD.MRW"), " c\r\nPAL.GIF\r\n 2.5 wait\r\n>move 1 5 5\r\n loop 1\r\n loop 2\r\n 1\r\nA.GIF\r\n"
                           " repeat  gif  2\r\n>start bird");
    dialogs.answer_next(work("OLD.MRW"));
    menu(cmd::open_playlist);
    EXPECT_EQ(composer::all_lines(shell::window_composer()),
              (Lines{">colors PAL.GIF", ">delay 2.5 seconds", ">move 1 5 5 draw", ">loop 1", ">loop 2",
                     ">delay 1 seconds", "A.GIF", "", ">start 1 bird", ""}));
    // Two loops were converted but the notice about loops comes once. The notice about the bad
    // repeat comes first, ahead of the general one.
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: Invalid repeat in playlist.", "Vorlin: Playlist converted.",
                                      "Vorlin: Convert loops manually! (delete & re-define)"}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
    EXPECT_EQ(boxes_->boxes()[1].style, platform::box::ok | platform::box::icon_information);
    EXPECT_EQ(boxes_->boxes()[2].style, platform::box::ok | platform::box::icon_information);
    // Converting does not count as a change by the user, so leaving this card raises no question
    // about saving.
    EXPECT_TRUE(shell::window_composer().card_saved);
    EXPECT_EQ(get("LastCard"), "OLD");
    EXPECT_EQ(get("LastDir"), env_->work().string());

    // The conversion is one step back.
    ASSERT_TRUE(composer::undo(shell::window_composer()));
    // After one undo the raw lines are back, with " c" and PAL.GIF as two lines again, so the
    // whole conversion was taken back together.
    EXPECT_EQ(composer::line_text(shell::window_composer(), 0), " c");
    EXPECT_EQ(composer::line_text(shell::window_composer(), 1), "PAL.GIF");
}

TEST_F(FileCommands, AWrongPlaylistNameIsRefusedAndAFailedWriteKeepsTheOldFile)
{
    composer::load_lines(shell::window_composer(), {"A.GIF", ""});
    // The box shows this bare name as its caption, not the full path given to write_playlist().
    // The message for a failed write, further down, does show the full path.
    shell::window_state().mode.card_path = "CARD.VLN";
    EXPECT_FALSE(composer::write_playlist(shell::window_composer(), work("CARD.VLN")));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Internal error 2, file above is incorrect");
    EXPECT_EQ(boxes_->boxes()[0].caption, "CARD.VLN");
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok | platform::box::icon_stop);
    EXPECT_FALSE(fs::exists(work("CARD.VLN")));

    // A folder in the way of the name: nothing replaced, the failure said.
    fs::create_directory(work("DIR.MRW"));
    boxes_->clear();
    EXPECT_FALSE(composer::write_playlist(shell::window_composer(), work("DIR.MRW")));
    EXPECT_TRUE(fs::is_directory(work("DIR.MRW")));
    EXPECT_EQ(boxes_->lines(), (Lines{work("DIR.MRW") + ": Unable to write above file."}));

    // A link at the name is replaced, not written through.
    write(work("target.txt"), "keep");
    fs::create_symlink(work("target.txt"), work("LINK.MRW"));
    EXPECT_TRUE(composer::write_playlist(shell::window_composer(), work("LINK.MRW")));
    EXPECT_EQ(read(work("target.txt")), "keep");
    EXPECT_FALSE(fs::is_symlink(work("LINK.MRW")));
}

TEST_F(FileCommands, NewVisualCardAsksForABackgroundAndOffersTheBmpApplication)
{
    // Records the programs that the command asks for or starts, so the test can check their
    // arguments. It has to exist before the command runs.
    platform::ProgramRecorder programs;
    boxes_->answer_next(Answer::no);   // no background
    boxes_->answer_next(Answer::no);   // no drawing program
    menu(cmd::new_visual);
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "You will need to select a background image for the first frame. Do you have one?");
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::yes_no | platform::box::icon_information);
    EXPECT_EQ(boxes_->boxes()[1].text,
              "You will need to create one with some drawing program and select New again.  Do you want to run "
              ".BMP application?");
    EXPECT_EQ(boxes_->boxes()[1].style, platform::box::yes_no | platform::box::icon_question);
    // The new card stays even without a background: an empty line, then >visual, then the list's
    // last line. With no frame to show, the window remains in list mode.
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">visual", ""}));
    EXPECT_FALSE(shell::window_state().mode.visual_mode);
    EXPECT_TRUE(shell::window_state().mode.edit_mode);

    // Yes to the drawing program: the desktop has none for BMP here.
    boxes_->clear();
    boxes_->answer_next(Answer::no);
    boxes_->answer_next(Answer::yes);
    menu(cmd::new_visual);
    // The two questions plus the failure message. The count is asserted because the next check
    // indexes the third box.
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    // Only the end of the text is compared, since the part before it depends on the folder of the
    // test run.
    EXPECT_TRUE(boxes_->boxes()[2].text.ends_with("~.bmp - can't load application")) << boxes_->boxes()[2].text;
    EXPECT_EQ(programs.queried().back(), (std::vector<std::string>{"xdg-mime", "query", "default", "image/bmp"}));
}

TEST_F(FileCommands, SetWorkingDirectoryAsksForAnyFileAndShowsTheFolder)
{
    fs::create_directory(work("cards"));
    write(work("cards/X.TXT"), "x");
    // The three kinds of question stay apart: an unsaved list would make New or Open ask, while
    // here the single box is the hint about choosing a file.
    composer::insert_line(shell::window_composer(), "A.GIF");   // unsaved: this command does not ask
    dialogs.answer_next(work("cards/X.TXT"));
    menu(cmd::set_working_dir);
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: Select ANY file in desired directory."}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok);
    EXPECT_EQ(shell::window_state().mode.working_dir, work("cards"));
    // The process's current folder moves too, not just the setting, so bare file names are looked
    // up in the new folder from now on.
    EXPECT_EQ(platform::current_dir(), work("cards"));
    EXPECT_EQ(get("LastDir"), work("cards"));
    // Field 102 shows the folder alone here; after a playlist was saved it showed the full path of
    // that file.
    EXPECT_EQ(platform::item_text(window(), 102), "Play List:   " + work("cards"));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].pattern, "*.*");
}

TEST_F(FileCommands, ACardOfFramesOpensInTheFrameEditorOnItsFirstFrame)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(220, 90, scenario::red)});
    write(work("V.MRW"), "\r\n>visual\r\nA.GIF\r\n>delay 2\r\n\r\n");
    dialogs.answer_next(work("V.MRW"));
    menu(cmd::open_playlist);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">visual", "A.GIF", ">delay 2", ""}));
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    // Item 100 is the composer's list. The frame editor hides it and puts its own menu in place of
    // the list's menu.
    EXPECT_FALSE(platform::is_visible(item(100)));
    EXPECT_EQ(platform::get_menu(window()), shell::window_state().vmenu);
    // The inner area of the window takes the size of the frame's background, 220 by 90, so the
    // picture fills it exactly.
    EXPECT_EQ(platform::client_rect(window()).width(), 220);
    EXPECT_EQ(platform::client_rect(window()).height(), 90);
    // current_frame is the index of the frame's first line in the list, counted from 0. The empty
    // line is 0, >visual is 1 and A.GIF is 2, so the first frame has the value 2.
    EXPECT_EQ(shell::frame_editor_mode().editor.current_frame, 2);
    // The frame is shown again with its sounds once the dialog is gone.
    EXPECT_TRUE(platform::timer_armed(window(), resources::timer::show_frame_again));
}

TEST_F(FileCommands, NewVisualCardWithABackgroundEndsInTheFrameEditorAndEditAsListLeavesIt)
{
    scenario::write_gif(work("BG.GIF"), {scenario::solid(230, 100, scenario::red)});
    // The three answers follow one chain: Yes to having a background, the file itself, then its
    // hold time. The hold of 2 becomes the line >delay 2.
    boxes_->answer_next(Answer::yes);   // a background is there
    dialogs.answer_next(work("BG.GIF"));
    answer_input("2");                  // its hold time
    menu(cmd::new_visual);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">visual", "BG.GIF", ">delay 2", ""}));
    EXPECT_EQ(dialogs.asked().back().pattern, "*.GIF;*.BMP");
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_EQ(platform::get_menu(window()), shell::window_state().vmenu);
    EXPECT_EQ(platform::client_rect(window()).width(), 230);
    EXPECT_EQ(platform::client_rect(window()).height(), 100);
    EXPECT_EQ(get("LastHold"), ">delay 2");
    // The counters on the bar: the frame's number and its hold.
    std::vector<std::string> bar;
    // The counters are plain entries on the menu bar. Popups are left out, so what remains is
    // back, frame number, forward and hold. The number shown is 1 although current_frame is 2, as
    // the bar counts frames and not lines.
    for (const auto& e : platform::menu_entries(shell::window_state().vmenu))
        if (!e.is_popup()) bar.push_back(e.text);
    EXPECT_EQ(bar, (Lines{"&<<", "1", ">&>", "2sec"}));
    // A sound goes in at the end of the frame, before its hold.
    write(work("DING.WAV"), "");
    dialogs.answer_next(work("DING.WAV"));
    menu(cmd::add_sound);
    EXPECT_EQ(composer::all_lines(shell::window_composer()),
              (Lines{"", ">visual", "BG.GIF", "DING.WAV", ">delay 2", ""}));

    menu(cmd::edit_as_list);
    EXPECT_FALSE(shell::window_state().mode.visual_mode);
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(platform::is_visible(item(100)));
    EXPECT_EQ(platform::get_menu(window()), shell::window_state().cardmenu);

    menu(cmd::edit_as_visual);
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    // Going to the list and back finds the same frame. The added sound lies after the background's
    // line, so that line's index is still 2.
    EXPECT_EQ(shell::frame_editor_mode().editor.current_frame, 2);
    // Every command of the frame editor is one step of the list's undo.
    menu(cmd::clear_all_previous);
    EXPECT_EQ(composer::all_lines(shell::window_composer()),
              (Lines{"", ">visual", "BG.GIF", ">clearall", "DING.WAV", ">delay 2", ""}));
    // One call takes back just the >clearall line. The sound added before it stays, so each
    // command is a step of its own.
    ASSERT_TRUE(composer::undo(shell::window_composer()));
    EXPECT_EQ(composer::all_lines(shell::window_composer()),
              (Lines{"", ">visual", "BG.GIF", "DING.WAV", ">delay 2", ""}));
}

TEST_F(FileCommands, EachFrameSizesTheWindowToItsBackgroundWhereItStands)
{
    // The two backgrounds differ in both width and height, so a window that kept the size of the
    // frame before it would fail the checks.
    scenario::write_gif(work("A.GIF"), {scenario::solid(230, 90, scenario::red)});
    scenario::write_gif(work("B.GIF"), {scenario::solid(250, 110, scenario::blue)});
    write(work("V.MRW"), "\r\n>visual\r\nA.GIF\r\n>delay 1\r\nB.GIF\r\n>delay 1\r\n\r\n");
    dialogs.answer_next(work("V.MRW"));
    menu(cmd::open_playlist);
    // Kept as a copy from before the first change of frame. Only left and top are compared later,
    // since right and bottom have to move with the size.
    const platform::Rect first = platform::window_rect(window());
    EXPECT_EQ(platform::client_rect(window()).width(), 230);
    menu(cmd::next_frame);
    EXPECT_EQ(platform::client_rect(window()).width(), 250);
    EXPECT_EQ(platform::client_rect(window()).height(), 110);
    EXPECT_EQ(platform::window_rect(window()).left, first.left);
    EXPECT_EQ(platform::window_rect(window()).top, first.top);
    menu(cmd::previous_frame);
    EXPECT_EQ(platform::client_rect(window()).width(), 230);
    EXPECT_EQ(platform::client_rect(window()).height(), 90);
}

TEST_F(FileCommands, PrintInTheFrameEditorPrintsTheFrame)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(30, 20, scenario::red)});
    write(work("V.MRW"), "\r\n>visual\r\nA.GIF\r\n>delay 1\r\n\r\n");
    dialogs.answer_next(work("V.MRW"));
    menu(cmd::open_playlist);
    std::vector<platform::Surface> pages;
    // Takes the page in place of a printer. The surface is copied into the vector, so it can be
    // examined after the command has ended.
    shell::window_state().print_to = [&](const platform::Surface& page) { pages.push_back(page); };
    menu(cmd::print);
    // The function refers to the local vector, so it is removed before that vector goes out of
    // scope at the end of the test.
    shell::window_state().print_to = nullptr;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width(), 30);
    EXPECT_EQ(pages[0].at(10, 10), scenario::red);
}

TEST_F(FileCommands, NewVisualCardWithTheBackgroundDialogCancelledStaysAList)
{
    boxes_->answer_next(Answer::yes);
    // Here the user claims to have a background and then backs out of the file dialog. The result
    // is the same list as after a No, and no hold time is asked for.
    dialogs.answer_next(std::nullopt);
    menu(cmd::new_visual);
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"", ">visual", ""}));
    EXPECT_FALSE(shell::window_state().mode.visual_mode);
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
}

// Building needs the list, so the command first leaves the frame editor and lets a timer start the
// build. visual_saved remembers meanwhile that the frame editor has to come back.
TEST_F(FileCommands, BuildingACardFromTheFrameEditorBuildsFromTheListAndComesBack)
{
    scenario::write_gif(work("BG.GIF"), {scenario::solid(230, 100, scenario::red)});
    write(work("V.MRW"), "\r\n>visual\r\nBG.GIF\r\n>delay 2\r\n\r\n");
    dialogs.answer_next(work("V.MRW"));
    menu(cmd::open_playlist);
    ASSERT_TRUE(shell::window_state().mode.visual_mode);
    boxes_->clear();

    // No answers are queued yet, because this call only switches to the list and arms the timer.
    menu(cmd::build_card);
    // The list first; the build runs from there once timer 102 fires.
    EXPECT_FALSE(shell::window_state().mode.visual_mode);
    EXPECT_TRUE(shell::window_state().mode.visual_saved);
    EXPECT_TRUE(platform::is_visible(item(100)));
    EXPECT_TRUE(platform::timer_armed(window(), resources::timer::build_after_visual));
    answer_input("FRAMES");
    // These can be queued after the command, as the questions come up inside run_for() below when
    // the timer fires.
    boxes_->answer_next(Answer::no);   // a palette
    boxes_->answer_next(Answer::no);   // no preview
    headless_->run_for(200);
    EXPECT_TRUE(fs::exists(work("FRAMES.VLN")));
    EXPECT_TRUE(asked("FRAMES.VLN: Preview Card Now?"));
    // The build is over and the frame editor is back with its menu. visual_saved is cleared, so
    // the return happens once.
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_FALSE(shell::window_state().mode.visual_saved);
    EXPECT_FALSE(platform::is_visible(item(100)));
    EXPECT_EQ(platform::get_menu(window()), shell::window_state().vmenu);
}

TEST_F(FileCommands, ASampleCardOffersItsPreview)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(20, 10, scenario::red)});
    write(work("S.MRW"), ">sample\r\nA.GIF\r\n>delay 9\r\n\r\n");
    // The list starts with >sample, which makes Open offer a preview once the playlist is loaded;
    // Yes then builds and plays it.
    boxes_->answer_next(Answer::yes);
    dialogs.answer_next(work("S.MRW"));
    menu(cmd::open_playlist);
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: Do you wish to preview this card now?"}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::yes_no | platform::box::icon_question);
    EXPECT_FALSE(shell::window_state().mode.edit_mode) << "the preview plays";
    EXPECT_TRUE(fs::exists(work("~PREVIEW.VLN")));
}

TEST_F(FileCommands, EditAsTextNeedsASavedCardAndStartsTheEditorOnThePath)
{
    ::setenv("VISUAL", "myeditor --wait", 1);
    // Keeps the editor from really being started and records its command line.
    platform::ProgramRecorder programs;
    composer::insert_line(shell::window_composer(), "A.GIF");
    menu(cmd::edit_as_text);
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: Card must be saved first"}));
    EXPECT_TRUE(programs.started().empty());

    boxes_->clear();
    // Sets the flag directly in place of saving, since the test only needs the condition that Edit
    // as Text checks.
    shell::window_composer().card_saved = true;
    write(work("my list.MRW"), "B.GIF\r\n\r\n");
    dialogs.answer_next(work("my list.MRW"));
    menu(cmd::edit_as_text);
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: CAUTION: Rigid Format !\nFile | Open playlist when done."}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok | platform::box::icon_information);
    // The value of VISUAL is split at its blank into program and option. The path also has a blank
    // but stays one argument.
    EXPECT_EQ(programs.started(), (std::vector<std::vector<std::string>>{{"myeditor", "--wait", work("my list.MRW")}}));
    EXPECT_TRUE(shell::window_composer().external_edit);

    // The next command offers to load the edited file.
    boxes_->clear();
    boxes_->answer_next(Answer::yes);
    // Any command would do here, as the question about loading the changes comes before the
    // command itself. That is why only the first box is compared.
    menu(cmd::delay_1);
    EXPECT_EQ(boxes_->lines().front(), "Vorlin: Load playlist changes?");
    EXPECT_EQ(composer::line_text(shell::window_composer(), 0), "B.GIF");
    ::unsetenv("VISUAL");
}

// Run file hands on only what is known to be media (the rule for the files
// a card carries): a picture whose name agrees; not a script, not text.
TEST_F(FileCommands, RunFileOpensOnlyMedia)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(3, 3, scenario::red)});
    write(work("NOTE.TXT"), "hello");
    write(work("RUN.SH"), "#!/bin/sh\necho hi\n");
    // Records what would be handed to the desktop, so nothing is really opened.
    platform::ShellOpenRecorder opened;
    composer::load_lines(shell::window_composer(), {"A.GIF", "RUN.SH", "NOTE.TXT", "MISSING.TXT", ""});
    // Selects and runs the four lines in turn, so the notices come in list order. The first line
    // leaves no notice, because it is opened.
    for (int i = 0; i < 4; ++i) {
        composer::select_line(shell::window_composer(), i);
        menu(cmd::run_file);
    }
    EXPECT_EQ(opened.paths(), (Lines{work("A.GIF")}));
    // A file that exists but is no media is refused by name. One that does not exist gets the
    // ordinary message about opening, as there is nothing to judge.
    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: This file is not a sound, film or picture, so it is not opened:\nRUN.SH",
                                      "Vorlin: This file is not a sound, film or picture, so it is not opened:\nNOTE.TXT",
                                      "MISSING.TXT: Unable to open above file."}));
}

TEST_F(FileCommands, ViewFileShowsTheSelectedPictureOnTheStage)
{
    scenario::write_gif(work("A.GIF"), {scenario::solid(30, 12, scenario::red)});
    composer::load_lines(shell::window_composer(), {"A.GIF", "NONE.GIF", ""});
    composer::select_line(shell::window_composer(), 0);
    menu(cmd::view_file);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    headless_->run_for(100);
    EXPECT_EQ(shell::current_player().run.stage_width, 30);
    // The picture fills the stage in place of the list, so the list has to be brought back before
    // the next line is chosen.
    close_stage();
    composer::select_line(shell::window_composer(), 1);
    menu(cmd::view_file);
    // A missing file is noticed before the window changes over, so the user stays in the list and
    // sees the message there.
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_EQ(boxes_->lines(), (Lines{"NONE.GIF: Unable to open above file."}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
}

TEST_F(FileCommands, HelpInfoAndTheIntroduction)
{
    // The first part needs the guide to be missing. One that already lies there is not the test's
    // to remove, so the test is skipped.
    if (fs::exists(platform::program_dir() + "/mirawen.html")) GTEST_SKIP() << "a guide lies beside the test program";
    menu(cmd::users_guide);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The User's Guide is not installed: above file is missing.");
    EXPECT_EQ(boxes_->boxes()[0].caption, platform::program_dir() + "/mirawen.html");

    // With the guide beside the program, the desktop opens it.
    const std::string guide = platform::program_dir() + "/mirawen.html";
    // Remembers that the test wrote the guide itself, so that only its own file is removed at the
    // end.
    const bool made = !fs::exists(guide);
    if (made) write(guide, "<html></html>");
    {
        // The inner block ends this recorder before the next one, which reports failure, takes its
        // place.
        platform::ShellOpenRecorder opened;
        boxes_->clear();
        menu(cmd::users_guide);
        EXPECT_EQ(opened.paths(), (Lines{guide}));
        EXPECT_TRUE(boxes_->boxes().empty());
    }
    // With no browser the opener fails: the message says so and names the file.
    {
        // With false every request to open is recorded as failed, which stands for a desktop
        // without a browser.
        platform::ShellOpenRecorder refused(false);
        boxes_->clear();
        menu(cmd::users_guide);
        EXPECT_EQ(boxes_->lines(), (Lines{guide + ": Unable to open above file: no web browser could show it. Open it "
                                                  "in a browser of your own."}));
    }
    if (made) fs::remove(guide);

    boxes_->clear();
    set("MidiStatus", "midi can't play");
    menu(cmd::midi_status);
    // The caption itself ends in a colon and lines() adds another before the text, hence the two
    // in a row.
    EXPECT_EQ(boxes_->lines(), (Lines{"Last MIDI status message:: midi can't play"}));

    std::string title;
    headless_->script_dialog("WELCOME", [&title](platform::Window d) {
        // The title is read while the dialog is still up; pressing OK then ends it and lets the
        // menu command return.
        title = platform::item_text(d, 110);
        platform::headless()->press_button(platform::dialog_item(d, platform::id::ok));
    });
    menu(cmd::introduction);
    EXPECT_EQ(headless_->dialogs_asked().back(), "WELCOME");
    EXPECT_EQ(title, "WELCOME to VORLIN !");
}

TEST_F(FileCommands, CreateStartsTheDesktopsApplicationForTheKind)
{
    platform::ProgramRecorder programs;
    // xdg-mime prints the name of a desktop entry with a line end. This name has no entry behind
    // it, so the lookup succeeds and the start fails.
    programs.set_output("xdg-mime", "nosuch-vorlin-app.desktop\n");
    menu(cmd::create_wav);
    EXPECT_EQ(programs.queried().back(), (std::vector<std::string>{"xdg-mime", "query", "default", "audio/x-wav"}));
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "no such desktop entry: it cannot be started";
    EXPECT_TRUE(boxes_->boxes()[0].text.ends_with("/~.wav - can't load application"));
    EXPECT_EQ(boxes_->boxes()[0].caption, "Vorlin");

    // With a desktop entry there, gio launches it without the file.
    const fs::path apps = env_->dir() / "data" / "applications";
    fs::create_directories(apps);
    // The entry lies in the applications folder below the data folder, which is where desktop
    // entries are looked up once XDG_DATA_HOME points to that data folder.
    write((apps / "paint.desktop").string(), "[Desktop Entry]\nType=Application\nName=Paint\nExec=true\n");
    ::setenv("XDG_DATA_HOME", (env_->dir() / "data").c_str(), 1);
    programs.set_output("xdg-mime", "paint.desktop\n");
    platform::ProgramRecorder with_entry;
    with_entry.set_output("xdg-mime", "paint.desktop\n");
    boxes_->clear();
    menu(cmd::create_gif);
    EXPECT_TRUE(boxes_->boxes().empty());
    // gio gets the path of the entry and nothing else: Create starts an empty application, unlike
    // opening a file with it.
    EXPECT_EQ(with_entry.started(),
              (std::vector<std::vector<std::string>>{{"gio", "launch", (apps / "paint.desktop").string()}}));
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace

namespace {

// One answer to the erase-code question with the two disposal methods it must give; the name
// becomes part of the test's name.
struct WebCardCase {
    const char* name;
    Answer reverse;        // the answer to the erase-code question
    int moving, drawing;   // the disposal methods of a plain move and a drawing one
};

// Adds parameters to the same fixture, so TEST_P can use all of its helpers and its SetUp.
class WebCardCommand : public FileCommands, public ::testing::WithParamInterface<WebCardCase> {};

TEST_P(WebCardCommand, AsksTheEraseCodesWritesTheCardAndReadsThePlaylistAgain)
{
    const WebCardCase& c = GetParam();
    scenario::write_gif(work("SKY.GIF"), {scenario::solid(40, 30, scenario::red)});
    scenario::write_gif(work("DOT.GIF"), {scenario::solid(4, 4, scenario::blue)});
    // The lines up to >end DOT define the actor; the rest plays it. SKY.GIF, the start and the two
    // moves each give one picture, so the animation has four, numbered 0 to 3. Only the last move
    // has draw.
    const Lines lines = {">actor DOT", "#DOT", ">pause 99", "DOT.GIF", ">repeat 9999", ">end DOT",
                         "SKY.GIF", ">start 1 DOT at 2 2 0 0", ">move 1 8 8 0 0 20", ">move 1 9 9 0 0 20 draw",
                         ">delay 1", ""};
    composer::load_lines(shell::window_composer(), lines);
    // The two box answers are used in this order: first the erase code, then, after the name
    // dialog, the looping.
    boxes_->answer_next(c.reverse);
    answer_input("web");
    boxes_->answer_next(Answer::yes);   // continuous looping
    menu(cmd::build_web_card);

    EXPECT_EQ(boxes_->lines(), (Lines{"Vorlin: Many restrictions apply to this mode.  Be sure to consult User's Guide.\n\n"
                                      "Do you want to reverse image erase code (for Netscape compatability)?",
                                      "Vorlin: Continuous looping?", "Vorlin: GIF build done."}));
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::yes_no | platform::box::icon_exclamation);
    const auto gif = test_support::slurp_gif(work("web.GIF"));
    // Asserted, because the checks below index the pictures 1 to 3.
    ASSERT_EQ(gif.count(), 4);
    EXPECT_EQ(gif.looping_blocks(), 1);
    EXPECT_EQ(gif.control(1).DisposalMode, c.moving);
    EXPECT_EQ(gif.control(2).DisposalMode, c.moving);
    EXPECT_EQ(gif.control(3).DisposalMode, c.drawing);
    // The playlist was saved and read again from its file.
    EXPECT_EQ(read(work("web.MRW")).substr(0, 12), ">actor DOT\r\n");
    EXPECT_EQ(composer::all_lines(shell::window_composer()), lines);
    // The frame editor is back on the first frame, whose background it shows.
    EXPECT_TRUE(shell::window_state().mode.visual_mode);
    EXPECT_EQ(shell::window_state().mode.card_path, "SKY.GIF");
}

// The two cases mirror each other: the answer Yes swaps the disposal methods of the plain move and
// the drawing one. Testing both shows that the answer acts on both kinds.
INSTANTIATE_TEST_SUITE_P(Cases, WebCardCommand,
                         ::testing::Values(WebCardCase{"yes", Answer::yes, DISPOSE_BACKGROUND, DISPOSE_PREVIOUS},
                                           WebCardCase{"no", Answer::no, DISPOSE_PREVIOUS, DISPOSE_BACKGROUND}),
                         test_support::CaseName{});

TEST_F(FileCommands, AWebCardStoppedByABmpKeepsThePicturesBeforeIt)
{
    scenario::write_gif(work("SKY.GIF"), {scenario::solid(40, 30, scenario::red)});
    scenario::write_bmp(work("SEA.BMP"), scenario::solid(40, 30, scenario::blue));
    // The .BMP stands in the third line, with one picture already written before it. The build
    // stops there but still finishes the file, so the closing notice follows the complaint.
    composer::load_lines(shell::window_composer(), {"SKY.GIF", ">delay 1", "SEA.BMP", ">delay 1", ""});
    answer_input("stop");
    menu(cmd::build_web_card);
    EXPECT_EQ(boxes_->lines(),
              (Lines{"Vorlin: Many restrictions apply to this mode.  Be sure to consult User's Guide.\n\n"
                     "Do you want to reverse image erase code (for Netscape compatability)?",
                     "Vorlin: Continuous looping?", "SEA.BMP: Cannot be incl. in .GIF Animation", "Vorlin: GIF build done."}));
    // Only SKY.GIF made it into the animation, and the file can still be read as a complete GIF.
    EXPECT_EQ(test_support::slurp_gif(work("stop.GIF")).count(), 1);
}

} // namespace
