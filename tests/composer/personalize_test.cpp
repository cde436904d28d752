// Personalize: the walk over a card's ">custom" items, the offer when such
// a card opens, and the sample card's preview question.
#include "wizard_fixture.h"

#include "composer/command_table.h"
#include "composer/file_commands.h"
#include "composer/personalize.h"
#include "resources/identifiers.h"

#include "platform/timer.h"

#include <fstream>

namespace cmd = resources::cmd;
namespace choice = resources::choice_control;
using Lines = std::vector<std::string>;

namespace {

// Runs the Personalize command on short playlists in a scratch folder. The walk stops at each
// ">custom" mark and asks about the item after it; queued answers stand for the user's choices,
// and the tests compare the questions recorded in choices_shown, the message boxes and the
// resulting lines. A text item interrupts the walk until the stage is closed and
// personalize_resume is called, and an edited file is opened later from the name kept in the
// state.
struct Personalize : WizardFixture {
    // Optional so that the folder is made only after the base fixture is set up and released
    // before that is torn down.
    std::optional<ScratchCurrentDir> scratch;

    void SetUp() override
    {
        WizardFixture::SetUp();
        composer::set_file_commands(state);
        scratch.emplace("composer-personalize");
        // The file dialog is expected to start here, and relative names in the list are joined to
        // this folder.
        mode.working_dir = scratch->path().string();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the mode stops naming the folder before its
        // owner is released.
        mode.working_dir.clear();
        scratch.reset();
        WizardFixture::TearDown();
    }
    void run(int id) { composer::run_command(state, id, 0); }
    // Builds "caption: text", the form in which the recorded boxes are listed. This is the box
    // that ends a walk.
    std::string done_box() const
    {
        return std::string(composer::personalize_caption) + ": " + std::string(composer::personalized_text);
    }
};

TEST_F(Personalize, APromptedFileIsReplacedByTheChosenFullPath)
{
    playlist({"BG.GIF", ">custom \"Your photo\"", "PHOTO.GIF", ">delay 2"});
    // For a file item the second choice means picking another file, which is why a file dialog
    // answer is queued as well.
    choice_answers = {choice::second};
    choose("/pics/NEW.GIF");
    run(cmd::personalize);
    EXPECT_EQ(choices_shown, Lines{"PERSFILE: Your photo"});
    ASSERT_EQ(platform::file_dialogs_asked().size(), 1u);
    // The pattern follows the ending of the file being replaced, here PHOTO.GIF.
    EXPECT_EQ(platform::file_dialogs_asked()[0].pattern, "*.GIF");
    EXPECT_EQ(platform::file_dialogs_asked()[0].start_dir, mode.working_dir);
    EXPECT_EQ(composer::all_lines(state), (Lines{"BG.GIF", ">custom \"Your photo\"", "/pics/NEW.GIF", ">delay 2", ""}));
    EXPECT_EQ(boxes.lines(), Lines{done_box()});
    // The index and the busy flag are both back at rest once the walk is over; one left set would
    // mean it had not finished.
    EXPECT_EQ(state.custom_index, -1);
    EXPECT_FALSE(state.list_busy);

    // Cancel in the file dialog leaves the item; without a prompt the name is shown.
    playlist({">custom", "PHOTO.GIF"});
    choices_shown.clear();
    choice_answers = {choice::second};
    cancel_file();
    run(cmd::personalize);
    EXPECT_EQ(choices_shown, Lines{"PERSFILE: PHOTO.GIF"});
    EXPECT_EQ(composer::all_lines(state), (Lines{">custom", "PHOTO.GIF", ""}));
}

TEST_F(Personalize, ItemsAreVisitedInOrderAndSkippingAllEndsWithThePreviewQuestion)
{
    // The marks at 0, 3 and 7 are visited. The second one covers both ">bigtext" parts and the
    // ">text" line that uses them, asked about as one item, while ">delay 1" has no mark and is
    // not asked about.
    playlist({">custom \"First\"", "A.GIF", ">delay 1", ">CUSTOM", ">bigtext \"Happy\"", ">bigtext \"Birthday\"",
              ">text 0 size 30 bigtext", ">custom \"Last\"", "TUNE.MID"});
    run(cmd::personalize);
    // A message without a prompt shows its parts joined with blanks.
    EXPECT_EQ(choices_shown, (Lines{"PERSFILE: First", "PERSTEXT: Happy Birthday ", "PERSFILE: Last"}));
    EXPECT_EQ(boxes.lines(), Lines{done_box()});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::yes_no | platform::box::icon_question);
    // Nine lines and the terminator: skipping adds and removes nothing, so the card also still
    // counts as saved.
    EXPECT_EQ(composer::all_lines(state).size(), 10u);
    EXPECT_TRUE(state.card_saved);
}

TEST_F(Personalize, AMarkWithNoItemAfterItIsPassedOver)
{
    struct Case { const char* name; Lines lines; Lines shown; };
    // The terminator is no item, and neither are ">bigtext" parts without a ">text" line to use
    // them. Such a mark asks nothing.
    const Case cases[] = {
        {"at the end", {"A.GIF", ">custom \"Gone\""}, {}},
        {"followed only by bigtext", {"A.GIF", ">custom", ">bigtext \"x\""}, {}},
        {"after a real one", {">custom \"Tune\"", "TUNE.MID", ">custom"}, {"PERSFILE: Tune"}},
    };
    for (const auto& c : cases) {
        playlist(c.lines);
        choices_shown.clear();
        boxes.clear();
        run(cmd::personalize);
        EXPECT_EQ(choices_shown, c.shown) << c.name;
        Lines after = c.lines;
        after.push_back("");
        EXPECT_EQ(composer::all_lines(state), after) << c.name;   // the terminator stays
        // The closing box comes even when no item was found, because the card does have a mark. A
        // card without one gets the explanation instead.
        EXPECT_EQ(boxes.lines(), Lines{done_box()}) << c.name;
    }
}

TEST_F(Personalize, ATextItemIsRetypedWithTheWizardAndTheWalkGoesOn)
{
    // Written by hand in capitals, as the sample cards are.
    playlist({"BG.GIF", ">CUSTOM \"Your name\"", ">TEXT 0 AT 10 10 SIZE 30 \"Ann\"", ">custom", "TUNE.MID"});
    // The first choice retypes the text item; the last skips TUNE.MID, which stays as it was.
    choice_answers = {choice::first, choice::last};
    style({});
    run(cmd::personalize);
    // No number question for Personalize; the stage shows the background.
    EXPECT_TRUE(inputs().empty());
    // Only the first question has been asked: the walk waits while the text is on the stage.
    EXPECT_EQ(choices_shown, Lines{"PERSTEXT: Your name"});
    show_stage();
    // The three backspaces remove "Ann", the old text the stage starts with, before "Bob" is
    // typed.
    type("\b\b\bBob");
    ASSERT_TRUE(close_stage());
    // Closing the stage is not enough for this check; the resume call takes the walk on to the
    // next mark, so it has to come after the close.
    composer::personalize_resume(state, player());
    // The line is written anew rather than patched: the command comes out in lower case with a
    // colour added, while size 30 and position 10 10 are kept.
    EXPECT_EQ(composer::all_lines(state), (Lines{"BG.GIF", ">CUSTOM \"Your name\"",
                                            ">text 0 size 30 color 0 0 0 at 10 10 \"Bob\"", ">custom", "TUNE.MID", ""}));
    EXPECT_EQ(choices_shown, (Lines{"PERSTEXT: Your name", "PERSFILE: TUNE.MID"}));
    EXPECT_EQ(boxes.lines().back(), done_box());
    EXPECT_FALSE(state.wizard.personalize);
}

TEST_F(Personalize, WithoutAMarkTheFeatureIsExplained)
{
    playlist({"A.GIF"});
    run(cmd::personalize);
    EXPECT_EQ(boxes.lines(), Lines{"Personalize: " + std::string(composer::not_personalizable_text)});
    EXPECT_TRUE(choices_shown.empty());
}

TEST_F(Personalize, OpeningASampleCardAsksForPreviewThenOffers)
{
    // The ">sample" line brings the preview question and the ">custom" line the offer. The empty
    // line at the end is the card's terminator.
    std::ofstream(scratch->path() / "CARD.MRW") << "BG.GIF\r\n>sample\r\n>custom \"Photo\"\r\nPHOTO.GIF\r\n\r\n";
    const std::string card = (scratch->path() / "CARD.MRW").string();
    // No to the preview, No to the offer: nothing more is offered.
    choose(card);
    run(cmd::open_playlist);
    // The order matters: the preview question comes first, and the offer only follows once the
    // preview is declined.
    EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: " + std::string(composer::preview_offer_text),
                                    "Personalize: " + std::string(composer::personalize_offer_text)}));
    // Both indices are cleared after a refusal, so nothing is left pending from the opened card.
    EXPECT_EQ(state.custom_index, -1);
    EXPECT_EQ(state.sample_index, -1);
    EXPECT_TRUE(choices_shown.empty());
    EXPECT_FALSE(state.personalize_accepted);

    // Declined, the menu still works.
    run(cmd::personalize);
    EXPECT_EQ(choices_shown, Lines{"PERSFILE: Photo"});

    // Yes to the offer walks at once.
    choices_shown.clear();
    boxes.clear();
    // Answers are used in the order they are queued: No goes to the preview and Yes to the offer.
    boxes.answer_next(platform::Answer::no);
    boxes.answer_next(platform::Answer::yes);
    choose(card);
    run(cmd::open_playlist);
    EXPECT_EQ(choices_shown, Lines{"PERSFILE: Photo"});
    EXPECT_EQ(boxes.lines().back(), done_box());
    EXPECT_TRUE(state.personalize_accepted);
}

TEST_F(Personalize, EditingAFileOpensItsOwnCopyOfTheNameOnTheTimer)
{
    std::ofstream(scratch->path() / "NOTE.TXT") << "not media";
    playlist({">custom", "NOTE.TXT"});
    // For a file item the first choice means editing it, unlike a text item, where it means
    // retyping.
    choice_answers = {choice::first};
    run(cmd::personalize);
    EXPECT_EQ(boxes.lines()[0], "NOTE.TXT: " + std::string(composer::after_editing_text));
    const std::string expected = platform::join_path(mode.working_dir, "NOTE.TXT");
    // The line holds only "NOTE.TXT"; the name kept is already joined to the working folder, so it
    // does not depend on that folder later.
    EXPECT_EQ(state.personalize_file, expected);
    // The list may change meanwhile; the timer opens the name kept.
    composer::delete_line(state, 1);
    boxes.clear();
    // Called directly in place of the timer, so the test need not wait.
    composer::open_personalized_file(state);
    // A text file is no media: it is refused, never handed on.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find(expected), std::string::npos);
    EXPECT_NE(boxes.boxes()[0].text.find(composer::refused_to_run_text), std::string::npos);
    // The kept name is emptied even though the file was refused, so another call would not find it
    // again.
    EXPECT_TRUE(state.personalize_file.empty());
}

} // namespace
