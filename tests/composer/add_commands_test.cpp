// The Add menu: delays, waits, exits, comments, files with the delay
// question, Colors from, and Loop to with its labels.
#include "composer_fixture.h"

#include "composer/command_table.h"
#include "composer/list_commands.h"
#include "resources/identifiers.h"

namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;

namespace {

// Each test builds a list with playlist(), queues the answers and file names the dialogs will
// take, calls run(), and then compares the whole list. The queue must be filled before run(),
// because the command takes its answers while it runs.
struct AddCommands : ComposerFixture {
    void SetUp() override
    {
        ComposerFixture::SetUp();
        // Comes after the base set-up because it works on the state the tests share with the
        // fixture; run() then reaches the list commands through that state.
        composer::set_list_commands(state);
    }
    void run(int id) { composer::run_command(state, id, 0); }
};

TEST_F(AddCommands, FixedAndTypedDelaysWaitAndExitGoBeforeTheSelection)
{
    struct Case { int id; const char* typed; bool cancel; const char* line; };
    // A null line marks the case that must change nothing. The typed 2.5 shows that the answer is
    // put between ">delay " and " seconds".
    const Case cases[] = {
        {cmd::delay_half, nullptr, false, ">delay .5 seconds"},
        {cmd::delay_1, nullptr, false, ">delay 1 seconds"},
        {cmd::delay_2, nullptr, false, ">delay 2 seconds"},
        {cmd::delay_4, nullptr, false, ">delay 4 seconds"},
        {cmd::delay_8, nullptr, false, ">delay 8 seconds"},
        {cmd::delay_specify, "2.5", false, ">delay 2.5 seconds"},
        {cmd::delay_specify, nullptr, true, nullptr},
        {cmd::add_wait, nullptr, false, ">delay 999"},
        {cmd::add_exit, nullptr, false, ">exit"},
    };
    for (const auto& c : cases) {
        playlist({"A.GIF", "B.GIF"}, 1);
        // Starts the record of questions afresh. Two cases in a row use delay_specify, and without
        // this the second would find two inputs where exactly one is expected.
        dialog_answers() = DialogAnswers{};
        if (c.typed) answer(c.typed);
        if (c.cancel) cancel_input();
        run(c.id);
        const Lines expected = c.line ? Lines{"A.GIF", c.line, "B.GIF", ""} : Lines{"A.GIF", "B.GIF", ""};
        EXPECT_EQ(composer::all_lines(state), expected) << c.id;
        // The card counts as unsaved exactly when a line went in; a cancelled question must leave
        // the saved mark standing.
        EXPECT_EQ(state.card_saved, c.line == nullptr) << c.id;
        if (c.id == cmd::delay_specify) {
            ASSERT_EQ(inputs().size(), 1u);
            EXPECT_EQ(prompts()[0], "Vorlin: Enter seconds.fraction:");
            EXPECT_EQ(inputs()[0].preset, "30");
        } else {
            EXPECT_TRUE(inputs().empty()) << c.id;
        }
    }
}

TEST_F(AddCommands, CommentLabelOrTypedCommand)
{
    struct Case { const char* typed; Lines after; };
    // Text that begins with ">" or "#" goes in as typed, and other text gets "; " in front. An
    // empty answer is still an answer and adds an empty line, whereas Cancel leaves just the
    // terminator.
    const Case cases[] = {
        {">hold 3", {">hold 3", ""}},
        {"#INTRO", {"#INTRO", ""}},
        {"made by Ann", {"; made by Ann", ""}},
        {"", {"", ""}},
        {nullptr, {""}},   // Cancel
    };
    for (const auto& c : cases) {
        playlist({});
        dialog_answers() = DialogAnswers{};
        // For the null case nothing is queued: the question is still asked and recorded once, and
        // it ends as a cancel.
        if (c.typed) answer(c.typed);
        run(cmd::add_comment);
        EXPECT_EQ(composer::all_lines(state), c.after) << (c.typed ? c.typed : "cancel");
        ASSERT_EQ(inputs().size(), 1u);
        EXPECT_EQ(inputs()[0].caption, "");
        EXPECT_EQ(inputs()[0].prompt, "Comment (or special command):");
        EXPECT_EQ(inputs()[0].preset, "");
    }
}

TEST_F(AddCommands, TheDelayQuestionBeforeAnImage)
{
    // Lines: 0 X.GIF, then what follows; the selection is line 1.
    struct Case {
        const char* name;
        Lines lines;           // the playlist before the terminator
        int add;               // the command
        const char* answer;    // nullptr: not asked; "cancel": cancelled
        Lines after;
    };
    // The question comes when an image is being added, the line above the selection ends in
    // upper-case .GIF or .BMP, and no >END line, in either case, stands at or below the selection.
    // The answer is copied as typed after ">delay ", so "2 secs" gives ">delay 2 secs". An answer
    // worth zero, "0" or "0.00 seconds", drops the delay line but still adds the file.
    const Case cases[] = {
        {"asks, preset taken", {"X.GIF", "Y.WAV"}, cmd::add_gif, "1.0 seconds",
         {"X.GIF", ">delay 1.0 seconds", "NEW.GIF", "Y.WAV", ""}},
        {"typed answer kept as typed", {"X.BMP", "Y.WAV"}, cmd::add_bmp, "2 secs",
         {"X.BMP", ">delay 2 secs", "NEW.GIF", "Y.WAV", ""}},
        {"other files ask too", {"X.GIF", "Y.WAV"}, cmd::add_other, "1",
         {"X.GIF", ">delay 1", "NEW.GIF", "Y.WAV", ""}},
        {"answer 0: no delay line", {"X.GIF", "Y.WAV"}, cmd::add_gif, "0",
         {"X.GIF", "NEW.GIF", "Y.WAV", ""}},
        {"answer 0.00 seconds", {"X.GIF", "Y.WAV"}, cmd::add_gif, "0.00 seconds",
         {"X.GIF", "NEW.GIF", "Y.WAV", ""}},
        {"answer .5 is not zero", {"X.GIF", "Y.WAV"}, cmd::add_gif, ".5",
         {"X.GIF", ">delay .5", "NEW.GIF", "Y.WAV", ""}},
        {"cancel adds nothing at all", {"X.GIF", "Y.WAV"}, cmd::add_gif, "cancel", {"X.GIF", "Y.WAV", ""}},
        {"lower-case x.gif does not ask", {"x.gif", "Y.WAV"}, cmd::add_gif, nullptr,
         {"x.gif", "NEW.GIF", "Y.WAV", ""}},
        {"a later >END does not ask", {"X.GIF", "Y.WAV", "Z.GIF", ">END"}, cmd::add_gif, nullptr,
         {"X.GIF", "NEW.GIF", "Y.WAV", "Z.GIF", ">END", ""}},
        {">end on the selected line itself", {"X.GIF", ">end 2"}, cmd::add_gif, nullptr,
         {"X.GIF", "NEW.GIF", ">end 2", ""}},
        {"an >END above does not count", {">END", "X.GIF", "Y.WAV"}, cmd::add_gif, "1",
         {">END", "X.GIF", ">delay 1", "NEW.GIF", "Y.WAV", ""}},
        {"sounds never ask", {"X.GIF", "Y.WAV"}, cmd::add_sound, nullptr,
         {"X.GIF", "NEW.GIF", "Y.WAV", ""}},
    };
    for (const auto& c : cases) {
        // The selection: the line after the first picture line.
        const int selected = c.lines[0] == ">END" ? 2 : 1;
        playlist(c.lines, selected);
        dialog_answers() = DialogAnswers{};
        // The file dialog keeps a script of its own. The cancelled case never reaches that dialog,
        // so its queued NEW.GIF would otherwise be left for the next case.
        platform::clear_file_dialog_script();
        // The text is compared through std::string because comparing two char pointers would
        // compare addresses.
        if (c.answer && std::string(c.answer) == "cancel") cancel_input();
        else if (c.answer) answer(c.answer);
        choose("NEW.GIF");
        run(c.add);
        EXPECT_EQ(composer::all_lines(state), c.after) << c.name;
        EXPECT_EQ(inputs().size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(prompts()[0], "Vorlin: Delay before next image (0=none):") << c.name;
            EXPECT_EQ(inputs()[0].preset, "1.0 seconds") << c.name;
        }
        const bool cancelled = c.answer && std::string(c.answer) == "cancel";
        // The delay is asked before the file, so cancelling the question means that no file dialog
        // opens at all.
        EXPECT_EQ(platform::file_dialogs_asked().size(), cancelled ? 0u : 1u) << c.name;
    }
}

TEST_F(AddCommands, ADelayThatIsNoNumberOfSecondsIsAskedAgain)
{
    playlist({"X.GIF", "Y.WAV"}, 1);
    // The three answers are taken in order by one command. The first begins like a good delay, but
    // the text run on after "seconds" makes it unacceptable; the second has no number.
    answer("1.0 secondsFLOWER.BMP");
    answer("soon");
    answer("2.5 seconds");
    choose("NEW.GIF");
    run(cmd::add_gif);
    EXPECT_EQ(composer::all_lines(state), (Lines{"X.GIF", ">delay 2.5 seconds", "NEW.GIF", "Y.WAV", ""}));
    ASSERT_EQ(inputs().size(), 3u);
    // The answer to mend is offered again.
    EXPECT_EQ(inputs()[1].preset, "1.0 secondsFLOWER.BMP");
    const std::string box = "Vorlin: The delay is a number of seconds, such as 1.5 or 2 seconds.";
    // One box for each refused answer, two in all, and the accepted third adds none.
    EXPECT_EQ(boxes.lines(), (Lines{box, box}));
}

TEST_F(AddCommands, FilesComeRelativeWithTheirPatternAndACancelledDialogKeepsTheDelay)
{
    mode.working_dir = "/home/ann/cards";
    struct Case { int id; const char* pattern; };
    for (const Case c : {Case{cmd::add_gif, "*.gif"}, Case{cmd::add_bmp, "*.bmp"}, Case{cmd::add_other, "*.*"},
                         Case{cmd::add_sound, "*.wav"}, Case{cmd::add_midi, "*.mid"}}) {
        // An empty list has no picture above the insertion point, so the image commands go
        // straight to the file dialog without a delay question.
        playlist({});
        platform::clear_file_dialog_script();
        choose("/home/ann/cards/sub/F.X");
        run(c.id);
        ASSERT_EQ(platform::file_dialogs_asked().size(), 1u);
        EXPECT_EQ(platform::file_dialogs_asked()[0].pattern, c.pattern);
        EXPECT_EQ(platform::file_dialogs_asked()[0].start_dir, "/home/ann/cards");
        // The working directory is cut from the front of the chosen path: /home/ann/cards/sub/F.X
        // becomes sub/F.X.
        EXPECT_EQ(composer::all_lines(state), (Lines{"sub/F.X", ""})) << c.id;
    }
    // Two pictures in a row, the preset accepted.
    playlist({});
    choose("/home/ann/cards/A.GIF");
    run(cmd::add_gif);
    // Queued after the first add, which has no picture above it and asks nothing. The second add
    // finds A.GIF above and takes this answer.
    answer("1.0 seconds");
    choose("/home/ann/cards/B.GIF");
    run(cmd::add_gif);
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", ">delay 1.0 seconds", "B.GIF", ""}));
    // The delay answered, then the file dialog cancelled: the delay stays.
    answer("2");
    // The delay line goes in before the file dialog opens, so cancelling here leaves ">delay 2" in
    // the list. Cancelling the delay question itself adds nothing.
    cancel_file();
    run(cmd::add_gif);
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", ">delay 1.0 seconds", "B.GIF", ">delay 2", ""}));
}

TEST_F(AddCommands, ColorsFromGoesToTheTopWhateverIsSelected)
{
    mode.working_dir = "/c";
    playlist({"A.GIF", "B.GIF"}, 2);
    choose("/c/PAL.BMP");
    run(cmd::add_colors);
    EXPECT_EQ(composer::all_lines(state), (Lines{">colors PAL.BMP", "A.GIF", "B.GIF", ""}));
    EXPECT_TRUE(inputs().empty());   // no delay question
    EXPECT_EQ(platform::file_dialogs_asked().back().pattern, "*.gif;*.bmp");
    cancel_file();
    run(cmd::add_colors);
    // Three lines and the terminator, the same as before the cancelled dialog.
    EXPECT_EQ(composer::line_count(state), 4);
}

TEST_F(AddCommands, LoopToMakesALabelOnceAndReusesIt)
{
    playlist({"INTRO.GIF", "PIC.GIF", ">delay 2 seconds"}, 3);
    // Picks PIC.GIF. Its label, "#" and the line's text, goes directly above it and moves the
    // insertion point from 3 to 4, where the loop line goes.
    pick(1);
    run(cmd::add_loop);
    EXPECT_EQ(composer::all_lines(state),
              (Lines{"INTRO.GIF", "#PIC.GIF", "PIC.GIF", ">delay 2 seconds", ">loop #PIC.GIF", ""}));
    ASSERT_EQ(dialog_answers().picks.size(), 1u);
    EXPECT_EQ(dialog_answers().picks[0], (Lines{"INTRO.GIF", "PIC.GIF", ">delay 2 seconds", ""}));
    // The picker shows the list as it was before any insertion, terminator included, and opens on
    // the current selection.
    EXPECT_EQ(dialog_answers().pick_preselected[0], 3);
    EXPECT_TRUE(inputs().empty());

    // Again to the same picture (now line 2, with its label above).
    composer::select_line(state, 5);
    pick(2);
    run(cmd::add_loop);
    EXPECT_EQ(composer::all_lines(state), (Lines{"INTRO.GIF", "#PIC.GIF", "PIC.GIF", ">delay 2 seconds",
                                            ">loop #PIC.GIF", ">loop #PIC.GIF", ""}));
    // To the label line itself.
    composer::select_line(state, 0);
    // A picked line that is itself a label is used as it stands, without a second "#" or a new
    // label.
    pick(1);
    run(cmd::add_loop);
    EXPECT_EQ(composer::line_text(state, 0), ">loop #PIC.GIF");
    // Cancelled picker: nothing.
    const Lines before = composer::all_lines(state);
    cancel_pick();
    run(cmd::add_loop);
    EXPECT_EQ(composer::all_lines(state), before);
}

TEST_F(AddCommands, LoopTargetAfterTheInsertionPointKeepsIt)
{
    playlist({"A.GIF", "B.GIF", "C.GIF"}, 0);
    // The target lies below the insertion point. The loop line at 0 pushes C.GIF down by one, and
    // the label must still end up directly above it rather than at its old index.
    pick(2);
    run(cmd::add_loop);
    EXPECT_EQ(composer::all_lines(state), (Lines{">loop #C.GIF", "A.GIF", "B.GIF", "#C.GIF", "C.GIF", ""}));
}

TEST_F(AddCommands, LabelsThatCannotBeUsedAreAskedFor)
{
    struct Case { const char* name; Lines lines; std::vector<const char*> typed; Lines after; };
    // The length limit counts the "#": ABCDEFGHI.GIF has 13 characters and makes a label of 14,
    // which is used unasked, while ABCDEFGHIJ.GIF makes 15 and brings the question. A typed label
    // obeys the same limit, so 14 letters are refused and SHORT is taken. Command and comment
    // lines also bring the question, and " X" is refused for its blank.
    const Case cases[] = {
        {"a command line", {">delay 2 seconds"}, {"WAIT"},
         {"#WAIT", ">delay 2 seconds", ">loop #WAIT", ""}},
        {"14 characters are fine", {"ABCDEFGHI.GIF"}, {},
         {"#ABCDEFGHI.GIF", "ABCDEFGHI.GIF", ">loop #ABCDEFGHI.GIF", ""}},
        {"15 are asked again", {"ABCDEFGHIJ.GIF"}, {"ABCDEFGHIJKLMN", "SHORT"},
         {"#SHORT", "ABCDEFGHIJ.GIF", ">loop #SHORT", ""}},
        {"a comment, then a blank", {"; note"}, {" X", "NOTE"}, {"#NOTE", "; note", ">loop #NOTE", ""}},
        {"cancelled", {">exit"}, {nullptr}, {">exit", ""}},
    };
    for (const auto& c : cases) {
        playlist(c.lines);
        dialog_answers() = DialogAnswers{};
        // All answers are queued before the run, because one command asks repeatedly until a label
        // is accepted or the question is cancelled. A null entry queues the cancel.
        for (const char* t : c.typed) t ? answer(t) : cancel_input();
        pick(0);
        run(cmd::add_loop);
        EXPECT_EQ(composer::all_lines(state), c.after) << c.name;
        // One question for each queued answer; a usable default label has none queued and must ask
        // nothing.
        ASSERT_EQ(inputs().size(), c.typed.size()) << c.name;
        for (const auto& asked : inputs()) {
            EXPECT_EQ(asked.caption, "loop/goto");
            EXPECT_EQ(asked.prompt, "enter a unique label:");
        }
    }
    // The preset is the text after "#".
    playlist({">delay 1"});
    dialog_answers() = DialogAnswers{};
    // The cancel ends the command after its first question, which is enough to read the preset.
    cancel_input();
    pick(0);
    run(cmd::add_loop);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_EQ(inputs()[0].preset, ">delay 1");
}

TEST_F(AddCommands, ADuplicateLabelIsToldAndAskedAgain)
{
    playlist({"#END", "A.GIF", ">delay 1"});
    answer("END");    // taken by line 0
    answer("LATER");
    pick(2);
    run(cmd::add_loop);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.lines()[0], "#END: Duplicate label!");
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::icon_exclamation);
    EXPECT_EQ(composer::all_lines(state), (Lines{"#END", "A.GIF", "#LATER", ">delay 1", ">loop #LATER", ""}));
}

} // namespace
