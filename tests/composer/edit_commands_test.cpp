// The Edit menu on the main list: Edit entry (and the double click), Cut,
// Copy, Paste, Delete; the INPUT dialog's buttons and limit.
#include "composer_fixture.h"

#include "composer/ask_text.h"
#include "composer/command_table.h"
#include "composer/list_commands.h"
#include "resources/identifiers.h"

#include "platform/draw.h"
#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;

namespace {

// Runs the list commands in a scratch folder, which matters because pasting a picture writes a
// file and the INPUT dialog looks for the files that are named in its text.
struct EditCommands : ComposerFixture {
    std::optional<ScratchCurrentDir> scratch;
    std::filesystem::path dir;

    void SetUp() override
    {
        ComposerFixture::SetUp();
        // Comes after the base's SetUp, which prepares the state and window that these commands
        // work on.
        composer::set_list_commands(state);
        // A folder of the test's own as the current directory.
        dir = scratch.emplace("composer-edit").path();
    }
    void TearDown() override
    {
        // Leaves and deletes the folder while the base's window still exists; the window goes
        // last.
        scratch.reset();
        ComposerFixture::TearDown();
    }
    // Goes straight to the command table without the command preamble, so these tests show what a
    // command does once it is let through.
    void run(int id, unsigned notification = 0) { composer::run_command(state, id, notification); }
    // One byte is enough: the tests that use this need the file to exist, not to be a readable
    // picture or sound.
    void touch(const char* name) { std::ofstream(dir / name) << "x"; }
};

TEST_F(EditCommands, EditEntryReplacesTheLineAndSelectsTheNext)
{
    playlist({"A.GIF", "B.GIF"}, 0);
    // Answers are queued before the command runs, since the dialog opens and closes inside it.
    // With none queued it would be cancelled.
    answer("C.GIF");
    run(cmd::edit_entry);
    EXPECT_EQ(composer::all_lines(state), (Lines{"C.GIF", "B.GIF", ""}));
    EXPECT_EQ(composer::get_selection(state), 1);
    EXPECT_FALSE(state.card_saved);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_EQ(prompts()[0], "Edit: Playlist item:");
    EXPECT_EQ(inputs()[0].preset, "A.GIF");

    // Cancel changes nothing.
    state.card_saved = true;
    cancel_input();
    run(cmd::edit_entry);
    EXPECT_EQ(composer::all_lines(state), (Lines{"C.GIF", "B.GIF", ""}));
    EXPECT_TRUE(state.card_saved);

    // A double click edits; other notifications of the list do nothing.
    composer::select_line(state, 1);
    answer("D.GIF");
    run(resources::control::main_list, platform::notify::selection_change);
    // Still 2, the edit and the cancelled one: a selection change opens no dialog. "D.GIF"
    // therefore stays queued, and the double click below uses it.
    EXPECT_EQ(inputs().size(), 2u);
    run(resources::control::main_list, platform::notify::double_click);
    EXPECT_EQ(composer::all_lines(state), (Lines{"C.GIF", "D.GIF", ""}));
}

TEST_F(EditCommands, EditEntryWithNothingSelectedEditsTheTerminator)
{
    // No index is given, so nothing is selected and the list is "A.GIF" and the empty terminator.
    playlist({"A.GIF"});
    answer("END.GIF");
    run(cmd::edit_entry);
    EXPECT_EQ(inputs()[0].preset, "");
    // The terminator itself was replaced and no new one is added, so the list ends with END.GIF.
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", "END.GIF"}));
    // An empty list: nothing happens.
    composer::load_lines(state, {});
    run(cmd::edit_entry);
    // The count has not grown: with no line to edit, the dialog is not even opened.
    EXPECT_EQ(inputs().size(), 1u);
}

TEST_F(EditCommands, ALegacyLineThatLosesItsBlankIsWarnedAbout)
{
    struct Case { const char* before; const char* typed; bool warns; platform::Answer answer; const char* after; };
    // The warning depends on the old text starting with a blank and the new one not doing so.
    // Clearing the line counts as losing the blank, and Cancel on the warning brings the old text
    // back.
    const Case cases[] = {
        {" hold 2", ">hold 2", true, platform::Answer::ok, ">hold 2"},
        {" hold 2", ">hold 2", true, platform::Answer::cancel, " hold 2"},
        {" hold 2", "", true, platform::Answer::ok, ""},
        {" hold 2", " hold 3", false, platform::Answer::ok, " hold 3"},
        {">hold 2", " hold 2", false, platform::Answer::ok, " hold 2"},   // the reverse does not ask
    };
    for (const auto& c : cases) {
        // The line is loaded afresh for each row, because the row before may have replaced it.
        playlist({c.before}, 0);
        boxes.clear();
        answer(c.typed);
        boxes.answer_next(c.answer);
        run(cmd::edit_entry);
        EXPECT_EQ(composer::line_text(state, 0), c.after) << c.before << " -> " << c.typed;
        // An ASSERT, so that the test stops here when the warning is missing, before the first box
        // is read below.
        ASSERT_EQ(boxes.boxes().size(), c.warns ? 1u : 0u) << c.before << " -> " << c.typed;
        if (c.warns) {
            EXPECT_EQ(boxes.lines()[0], "Warning: First character no longer blank!");
            EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok_cancel | platform::box::icon_exclamation);
        }
    }
}

TEST_F(EditCommands, TheInputDialogGivesBackAtMost119CharactersButNeverCutsAPath)
{
    const std::string long_command = ">text 0 at 10 10 size 30 color 0 0 0 \"" + std::string(150, 'w') + "\"";
    const std::string long_path = "pictures/" + std::string(140, 'p') + ".GIF";
    struct Case { std::string typed; std::string back; };
    // The command is cut to ask_text_limit characters. The path, 9 + 140 + 4 = 153 characters, and
    // the sound name, 130 + 4 = 134, are over the limit too but come back whole, since a shortened
    // file name would point to another file or none.
    const Case cases[] = {
        {long_command, long_command.substr(0, composer::ask_text_limit)},
        {long_path, long_path},
        {std::string(130, 'F') + ".WAV", std::string(130, 'F') + ".WAV"},   // a file line
        {"; short", "; short"},
    };
    for (const auto& c : cases) {
        answer(c.typed);
        std::string text;
        // text goes in as the preset and comes out as the answer, so it starts empty for each row.
        EXPECT_EQ(composer::ask_text(state, "Edit", "Playlist item:", text), composer::ask_ok);
        EXPECT_EQ(text, c.back);
    }
}

TEST_F(EditCommands, TheInputDialogShowsItsButtonsByTheText)
{
    touch("HERE.GIF");
    touch("SONG.WAV");
    struct Case { const char* text; const char* prompt; bool view, run, wizard; };
    // View needs an existing picture and Run an existing picture or sound, which is why GONE.GIF
    // has neither. The wizard needs a whole command word, so ">textx" does not count as ">text",
    // or else the wizard's own prompt, even with no text.
    const Case cases[] = {
        {"HERE.GIF", "Playlist item:", true, true, false},
        {"here.gif", "Playlist item:", true, true, false},    // found without letter case
        {"SONG.WAV", "Playlist item:", false, true, false},
        {"GONE.GIF", "Playlist item:", false, false, false},
        {">text 0 at 1 1 \"hi\"", "Playlist item:", false, false, true},
        {">bigtext \"hi\"", "Playlist item:", false, false, true},
        {">textx", "Playlist item:", false, false, false},
        {"", "Text Wizard: Message # 0-9:", false, false, true},
    };
    for (const auto& c : cases) {
        // Empties the record, so index 0 is this row's dialog. With no answer queued it is
        // cancelled at once, and what was recorded is how it looked when it opened.
        dialog_answers() = DialogAnswers{};
        std::string text = c.text;
        composer::ask_text(state, "Edit", c.prompt, text);
        ASSERT_EQ(inputs().size(), 1u);
        EXPECT_EQ(inputs()[0].view, c.view) << c.text;
        EXPECT_EQ(inputs()[0].run, c.run) << c.text;
        EXPECT_EQ(inputs()[0].wizard, c.wizard) << c.text;
    }
}

TEST_F(EditCommands, EnterAnswersOkAndEscapeCancels)
{
    struct Case { unsigned key; int result; const char* text; };
    for (const Case c : {Case{platform::key::enter, composer::ask_ok, "typed"},
                         Case{platform::key::escape, composer::ask_cancel, "preset"}}) {
        // Queued by hand and not with answer(), because the dialog has to be closed by a key
        // press. The references captured stay valid, as ask_text runs the function within the same
        // turn of the loop.
        dialog_answers().input.push_back([&](platform::Window d) {
            headless.enter_text(platform::dialog_item(d, 101), "typed");
            headless.key(d, c.key);
        });
        std::string text = "preset";
        EXPECT_EQ(composer::ask_text(state, "Vorlin", "Q:", text), c.result);
        // "typed" was entered in both cases, but Escape leaves the caller's text as it was.
        EXPECT_EQ(text, c.text);
    }
    playlist({"A", "B"});
    dialog_answers().pick.push_back([&](platform::Window d) { headless.key(d, platform::key::enter); });
    state.insertion_index = 1;
    // No line is clicked, so Enter gives back 1, the insertion index set just above. Escape gives
    // -1, which is not a line number.
    EXPECT_EQ(composer::pick_line(state, "Loop to item (pick):"), 1);
    dialog_answers().pick.push_back([&](platform::Window d) { headless.key(d, platform::key::escape); });
    EXPECT_EQ(composer::pick_line(state, "Loop to item (pick):"), -1);
}

TEST_F(EditCommands, TheInputButtonsLeaveTheirCommandForTheWindow)
{
    touch("HERE.GIF");
    for (int button : {912, 913, 363}) {
        // The text has to suit the button: a text command brings up the wizard, an existing
        // picture the other two.
        std::string text = button == 363 ? ">text 0 \"x\"" : "HERE.GIF";
        press_in_input(button);
        // To the caller these buttons look like Cancel, so it changes nothing. The button's number
        // is left behind as the command to run next.
        EXPECT_EQ(composer::ask_text(state, "Edit", "Playlist item:", text), composer::ask_cancel);
        EXPECT_EQ(composer::take_posted_command(state), button);
        // Taking the command also clears it, so the window cannot run it twice; 0 means that none
        // is waiting.
        EXPECT_EQ(composer::take_posted_command(state), 0);
    }
}

TEST_F(EditCommands, CutAndCopyPutTheLineOnTheClipboard)
{
    playlist({"A.GIF", "B.GIF"}, 0);
    run(cmd::copy);
    EXPECT_EQ(platform::clipboard_text(), "A.GIF");
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", "B.GIF", ""}));
    EXPECT_FALSE(state.card_saved);   // Copy too
    // The copied text also appears in the window's clipboard field, not only on the clipboard.
    EXPECT_EQ(platform::item_text(window, resources::control::clipboard_edit), "A.GIF");

    run(cmd::cut);
    EXPECT_EQ(platform::clipboard_text(), "A.GIF");
    EXPECT_EQ(composer::all_lines(state), (Lines{"B.GIF", ""}));
    EXPECT_EQ(composer::get_selection(state), 0);   // the line that followed

    // Nothing selected: Cut takes the last line, the terminator.
    composer::select_line(state, -1);
    run(cmd::cut);
    EXPECT_EQ(composer::all_lines(state), (Lines{"B.GIF"}));
    // The text of the terminator is empty and replaces A.GIF on the clipboard, so this Cut is not
    // a way to keep the old contents.
    EXPECT_EQ(platform::clipboard_text(), "");
    EXPECT_TRUE(boxes.boxes().empty());

    // An empty list: nothing to cut.
    composer::load_lines(state, {});
    state.card_saved = true;
    run(cmd::cut);
    EXPECT_EQ(boxes.lines(), Lines{": No item selected!"});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::icon_exclamation);
    EXPECT_FALSE(state.card_saved);
}

TEST_F(EditCommands, DeleteRemovesTheLineButNotTheTerminatorOrTheClipboard)
{
    // Placed there first, so that the last check can tell whether Delete wrote to the clipboard,
    // as Cut does.
    platform::set_clipboard_text("kept");
    playlist({"A.GIF", "B.GIF"}, 0);
    run(cmd::delete_line);
    EXPECT_EQ(composer::all_lines(state), (Lines{"B.GIF", ""}));
    EXPECT_EQ(composer::get_selection(state), 0);
    composer::select_line(state, 1);
    run(cmd::delete_line);
    composer::select_line(state, -1);
    run(cmd::delete_line);
    EXPECT_EQ(composer::all_lines(state), (Lines{"B.GIF", ""}));
    EXPECT_EQ(platform::clipboard_text(), "kept");
}

TEST_F(EditCommands, PastingTextMakesOneLine)
{
    struct Case { std::string clip; Lines after; size_t asks; };
    // Tabs and line feeds are dropped but a carriage return stays, so "A\r\nB" becomes "A\rB".
    // Text stops at 255 characters, and an empty clipboard adds no line. A path in the working
    // folder keeps just its file name. New lines go in before the terminator.
    const Case cases[] = {
        {"A\r\nB", {"X.WAV", "A\rB", ""}, 0},
        {"\tone\ttwo\n", {"X.WAV", "onetwo", ""}, 0},
        {std::string(300, 'z'), {"X.WAV", std::string(255, 'z'), ""}, 0},
        {"", {"X.WAV", ""}, 0},
        {"/work/cards/a.wav", {"X.WAV", "a.wav", ""}, 0},
    };
    // Makes "/work/cards/a.wav" a file of the working folder, which is what shortens it to
    // "a.wav".
    mode.working_dir = "/work/cards";
    for (const auto& c : cases) {
        playlist({"X.WAV"});
        dialog_answers() = DialogAnswers{};
        boxes.clear();
        platform::set_clipboard_text(c.clip);
        run(cmd::paste);
        EXPECT_EQ(composer::all_lines(state), c.after) << c.clip;
        EXPECT_EQ(inputs().size(), c.asks);
        EXPECT_TRUE(boxes.boxes().empty());
        // The busy mark must be off again after a paste, also when nothing was added.
        EXPECT_FALSE(state.list_busy);
    }
}

TEST_F(EditCommands, PastingAPictureNameAddsItLikeAGif)
{
    playlist({"X.GIF"});
    platform::set_clipboard_text("A.GIF");
    answer("2");
    run(cmd::paste);
    // The answer becomes a delay line in front of the picture, and both go in before the
    // terminator.
    EXPECT_EQ(composer::all_lines(state), (Lines{"X.GIF", ">delay 2", "A.GIF", ""}));
    EXPECT_EQ(prompts(), Lines{"Vorlin: Delay before next image (0=none):"});
    // The name comes from the clipboard, so no file has to be chosen.
    EXPECT_TRUE(platform::file_dialogs_asked().empty());
    // Cancelling the delay question drops the paste.
    cancel_input();
    run(cmd::paste);
    // Four lines as before: cancelling adds neither the delay nor the picture.
    EXPECT_EQ(composer::line_count(state), 4);
}

TEST_F(EditCommands, APastedPictureIsWrittenAsABmpUnderTheGivenName)
{
    platform::Surface picture(3, 2, platform::rgb(10, 20, 30));
    // One pixel that differs from the rest, in the corner of the top row, shows in which order
    // rows and colours are written.
    picture.row(0)[0] = platform::rgb(255, 0, 0);
    platform::set_clipboard_image(picture);
    playlist({});
    answer("my pic");
    run(cmd::paste);
    EXPECT_EQ(prompts(), Lines{"Vorlin: Short unique name for this object:"});
    // The name is put in capitals and gets ".BMP" because it has no extension.
    EXPECT_EQ(composer::all_lines(state), (Lines{"MY PIC.BMP", ""}));
    std::ifstream in(dir / "MY PIC.BMP", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 header bytes, two rows of 3 pixels padded to 12 bytes.
    ASSERT_EQ(bytes.size(), 54u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 78u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 54u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24u);   // bits per pixel
    // Bottom-up rows: the red pixel starts the second row, blue first.
    EXPECT_EQ(bytes.substr(54 + 12, 3), std::string("\0\0\xff", 3));
    // The first row stored is the bottom one, in plain rgb(10, 20, 30): 30, 20, 10, so blue,
    // green, red.
    EXPECT_EQ(bytes.substr(54, 3), std::string("\x1e\x14\x0a", 3));

    // A name with a point keeps it; the file exists: Overwrite? Cancel drops it.
    boxes.clear();
    // In capitals this is the name already written, so the question about overwriting comes up.
    // The name's own extension is kept and no second one added.
    answer("my pic.bmp");
    boxes.answer_next(platform::Answer::cancel);
    run(cmd::paste);
    EXPECT_EQ(boxes.lines(), Lines{"Vorlin: Overwrite existing file(s)?"});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok_cancel);
    EXPECT_EQ(composer::line_count(state), 2);
    // OK writes over it.
    answer("MY PIC.BMP");
    boxes.answer_next(platform::Answer::ok);
    run(cmd::paste);
    // The name is listed twice, as the paste adds its line even when the file was there before.
    EXPECT_EQ(composer::all_lines(state), (Lines{"MY PIC.BMP", "MY PIC.BMP", ""}));
    // The name question cancelled: nothing (the clipboard has no text).
    cancel_input();
    run(cmd::paste);
    EXPECT_EQ(composer::line_count(state), 3);
}

TEST_F(EditCommands, APictureWithoutBitsFallsBackToTheClipboardText)
{
    // A clipboard holding both an empty picture and a text.
    platform::ClipboardService both = platform::memory_clipboard();
    // Only the image and text functions are replaced; the rest stays that of the memory clipboard.
    // An empty Surface means that a picture is offered but has no pixels.
    both.image = [] { return std::optional<platform::Surface>(platform::Surface()); };
    both.text = [] { return std::optional<std::string>("; both"); };
    platform::set_clipboard_service(both);
    playlist({});
    run(cmd::paste);
    // The service is set for the whole process, so it is put back right after the paste, ahead of
    // the checks.
    platform::set_clipboard_service(platform::memory_clipboard());
    // The failed picture is reported first, then the paste carries on with the text instead of
    // giving up.
    EXPECT_EQ(boxes.lines(), Lines{"Vorlin: Unable to get image bits"});
    EXPECT_TRUE(inputs().empty());   // no name asked
    EXPECT_EQ(composer::all_lines(state), (Lines{"; both", ""}));
}

TEST_F(EditCommands, UndoAndRedoCommandsWalkOverTheEdits)
{
    playlist({"A.GIF"});
    // Three changes are made, a delay, a cut and a comment, so that there are three steps to walk
    // back over and forward again.
    run(cmd::delay_1);
    composer::select_line(state, 0);
    run(cmd::cut);
    answer("; hi");
    run(cmd::add_comment);
    const Lines last = composer::all_lines(state);
    run(cmd::undo);
    run(cmd::undo);
    // Two undos take back the comment and then the cut, the newest first. The third, below,
    // removes the delay.
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", ">delay 1 seconds", ""}));
    run(cmd::undo);
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", ""}));
    // No answer is queued for the redos, so "; hi" has to come from the history and not from
    // asking again.
    run(cmd::redo);
    run(cmd::redo);
    run(cmd::redo);
    EXPECT_EQ(composer::all_lines(state), last);
}

} // namespace
