// The frame editor's editing commands: the lines each one writes or takes
// away, and what the frame shows afterwards.

#include "editing_fixture.h"

#include "case_names.h"
#include "media.h"

#include "composer/main_list.h"
#include "resources/identifiers.h"
#include "resources/wizard_dialogs.h"
#include "workshop/perspective.h"

#include "platform/clipboard.h"
#include "platform/headless.h"
#include "platform/profile.h"

#include <string>
#include <vector>

namespace {

namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;
using platform::Answer;

// Drives the frame editor's commands on small playlists and compares the text and the picture that
// result. A test lays down a playlist, shows a frame, queues the files, answers and button presses
// the command will ask for, and then runs the command by its id. The queues have to be filled
// first, because the command works through its dialogs inside that one call. Playlist lines count
// from 0, and editor.current_frame is the index of the frame's image line, while show_frame and
// editor.frame_number count frames from 1. Where a DOG is on the stage, colour tells its poses
// apart from each other and from the red background.
constexpr platform::Colour red = platform::rgb(255, 0, 0);
constexpr platform::Colour blue = platform::rgb(0, 0, 255);
constexpr platform::Colour green = platform::rgb(0, 255, 0);

// A DOG actor of two poses (blue, then green), defined at the top.
const Lines dog_definition = {"", ">actor DOG", "#DOG", ">pause 99", "P1.BMP", "P2.BMP", ">repeat 9999", ">end DOG"};

// Works on a copy, so dog_definition stays as it is for the next caller. The definition takes
// indices 0 to 7, so the first line of frames lands at index 8.
Lines with_dog(const Lines& frames)
{
    Lines all = dog_definition;
    all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

// Objects are 4 by 4 on a 40 by 30 background: one at 0 0 covers pixels 0 to 3, and a look at (10,
// 10) still finds red. P1.BMP and P2.BMP must keep the names that dog_definition uses.
struct Editing : EditingFixture {
    void SetUp() override
    {
        EditingFixture::SetUp();
        picture("BG.BMP", 40, 30, red);
        picture("P1.BMP", 4, 4, blue);
        picture("P2.BMP", 4, 4, green);
    }
};

// ---- Add object/actor ----

TEST_F(Editing, APictureAfterAColorsLineIsDefinedBelowItAndASecondAddOnlyStartsItAgain)
{
    gif("DOG.GIF", 4, 4, blue);
    playlist({">colors PAL.GIF", "", ">visual", "BG.BMP", ">delay 2"});
    show_frame(1);
    choose(path("DOG.GIF"));
    run(cmd::add_object);
    // Six definition lines and an empty one go in above the frame, which moves BG.BMP from index 3
    // to index 10. The start line goes just before the hold line.
    const Lines defined = {">colors PAL.GIF", "", ">actor DOG", "#DOG", ">pause 99", "DOG.GIF", ">repeat 9999",
                           ">end DOG", "", ">visual", "BG.BMP", ">start 1 DOG", ">delay 2"};
    EXPECT_EQ(lines(), defined);
    EXPECT_EQ(editor.current_frame, 10);
    EXPECT_EQ(pixel(1, 1), blue);
    EXPECT_EQ(pixel(10, 10), red);

    choose(path("DOG.GIF"));
    run(cmd::add_object);
    Lines again = defined;
    // DOG is already defined, so only a start line is added, with the next free number, 2. It goes
    // below the image line, which is why current_frame stays at 10.
    again.insert(again.end() - 1, ">start 2 DOG");
    EXPECT_EQ(lines(), again);
    EXPECT_EQ(editor.current_frame, 10);
}

TEST_F(Editing, FurtherPosesAndAGroupAreAskedForUntilDone)
{
    gif("DOG.GIF", 4, 4, blue);
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    // The returned script holds id by value, because it runs later, when the dialog opens and
    // press has long returned.
    auto press = [](int id) {
        return [id](platform::Window d) { platform::headless()->press_button(platform::dialog_item(d, id)); };
    };
    headless.script_dialog("MOREPOSES", press(resources::choice_control::first));    // another pose
    headless.script_dialog("MOREPOSES", press(resources::choice_control::second));   // a group of poses
    headless.script_dialog("MOREPOSES", press(resources::choice_control::last));     // done
    // The order matters: DOG.GIF is the first pose, P2.BMP answers the first button, RUN names the
    // group asked for by the second, and P1.BMP is the pose that opens that group.
    choose(path("DOG.GIF"));
    choose(path("P2.BMP"));
    answer("RUN");
    choose(path("P1.BMP"));
    run(cmd::add_object);
    headless.clear_dialog_scripts("MOREPOSES");
    // Each group has its own label, >pause and >repeat, but both share one >actor and >end pair.
    // The answer RUN has no hash sign, yet the label is written as #RUN.
    EXPECT_EQ(lines(), (Lines{"", ">actor DOG", "#DOG", ">pause 99", "DOG.GIF", "P2.BMP", ">repeat 9999", "#RUN",
                              ">pause 99", "P1.BMP", ">repeat 9999", ">end DOG", "BG.BMP", ">start 1 DOG", ">delay 2"}));
    EXPECT_EQ(editor.current_frame, 12);
    EXPECT_EQ(inputs().back().preset, "#");
    EXPECT_EQ(pixel(1, 1), blue);
}

TEST_F(Editing, APlaylistWithItsOwnActorLineIsInsertedAsItStands)
{
    media::write_file("CAT.MRW", ">actor CAT\r\n#CAT\r\n>pause 99\r\nP2.BMP\r\n>repeat 9999\r\n>end CAT\r\n\r\n");
    playlist({"", ">visual", "BG.BMP", ">delay 2"});
    show_frame(1);
    choose(path("CAT.MRW"));
    run(cmd::add_object);
    // The playlist had one empty line at its top and the file ends with another; the third one
    // here comes from the insertion itself.
    EXPECT_EQ(lines(), (Lines{"", ">actor CAT", "#CAT", ">pause 99", "P2.BMP", ">repeat 9999", ">end CAT", "", "",
                              ">visual", "BG.BMP", ">start 1 CAT", ">delay 2"}));
    EXPECT_EQ(pixel(1, 1), green);
}

TEST_F(Editing, APlaylistWithoutOneGetsAHeaderAndItsLinesLoseTheTerminator)
{
    media::write_file("WALK.MRW", "P1.BMP\r\nP2.BMP\r\n\r\n");
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    choose(path("WALK.MRW"));
    run(cmd::add_object);
    // The actor's name is the file name without its extension. The empty line that ends the file
    // is left out, so >repeat follows the last pose directly.
    EXPECT_EQ(lines(), (Lines{"", ">actor WALK", "#WALK", ">pause 99", "P1.BMP", "P2.BMP", ">repeat 9999",
                              ">end WALK", "BG.BMP", ">start 1 WALK", ">delay 2"}));
}

TEST_F(Editing, WithAllTwentyActorNumbersInUseNothingIsAdded)
{
    Lines list = {"BG.BMP"};
    // Takes every number from 1 to 20, so that one more start has none left.
    for (int n = 1; n <= 20; ++n) list.push_back(">start " + std::to_string(n) + " DOG");
    list.push_back(">delay 2");
    playlist(with_dog(list));
    show_frame(1);
    const Lines before = lines();
    choose(path("P1.BMP"));
    run(cmd::add_object);
    // Compares the whole list, so a definition of P1 left behind without its start line would fail
    // here too.
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: Too many actor starts"}));
}

TEST_F(Editing, AMissingPlaylistSaysSoAndAddsNothing)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    choose(path("NONE.MRW"));
    run(cmd::add_object);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 2"}));
    EXPECT_EQ(boxes.lines(), (Lines{path("NONE.MRW") + ": File Not Found"}));
}

TEST_F(Editing, PasteAddsACopiedFileNameAsAnObjectWithoutAskingForMorePoses)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    // The clipboard holds a bare file name, not a full path; it goes into the definition as it
    // stands and gives the actor its name, P2.
    platform::set_clipboard_text("P2.BMP");
    run(cmd::paste);
    EXPECT_EQ(lines(), (Lines{"", ">actor P2", "#P2", ">pause 99", "P2.BMP", ">repeat 9999", ">end P2", "BG.BMP",
                              ">start 1 P2", ">delay 2"}));
    EXPECT_TRUE(boxes.lines().empty());
    EXPECT_EQ(pixel(1, 1), green);
}

// ---- Pose changes ----

struct PoseCase {
    const char* name;
    Lines frame;    // the frame after its image line
    Lines after;    // the frame after Pose > next
    platform::Colour at_5_5;
};
// DOG starts on the blue pose. In the first case a single next brings it to green. In the second,
// the next already there has made it green, so the added one runs past the last pose and the group
// begins again at blue. The added move repeats the position 5 5, so the object changes its pose
// without leaving its place.
const PoseCase pose_cases[] = {
    {"a plain move gets the word next",
     {">start 1 DOG", ">move 1 5 5 0 0 0", ">delay 2"},
     {">start 1 DOG", ">move 1 5 5 0 0 0 next", ">delay 2"},
     green},
    {"a move that changes the pose already stays; a new one goes before the hold",
     {">start 1 DOG at 5 5 0 0", ">move 1 5 5 0 0 0 next", ">delay 2"},
     {">start 1 DOG at 5 5 0 0", ">move 1 5 5 0 0 0 next", ">move 1 5 5 0 0 0 next", ">delay 2"},
     blue},
};
struct PoseNextCommand : Editing, ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseNextCommand, ChangesThePoseAtTheEndOfTheFrame)
{
    const PoseCase& c = GetParam();
    Lines frame = {"BG.BMP"};
    frame.insert(frame.end(), c.frame.begin(), c.frame.end());
    playlist(with_dog(frame));
    show_frame(1);
    // This is the number from the object's >start line, not a line index.
    editor.selected_object = 1;
    run(cmd::pose_next);
    Lines expected = {"BG.BMP"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(lines(), with_dog(expected));
    EXPECT_EQ(pixel(5, 5), c.at_5_5);
}
INSTANTIATE_TEST_SUITE_P(Pose, PoseNextCommand, ::testing::ValuesIn(pose_cases), test_support::CaseName{});

TEST_F(Editing, NextGroupAsksForALabelAndLoopsTheObjectToIt)
{
    // Counted from 0, index 4 is P1.BMP and index 6 is #RUN, which are the two picks made below.
    const Lines groups = {"", ">actor DOG", "#DOG", ">pause 99", "P1.BMP", ">repeat 9999", "#RUN", ">pause 99",
                          "P2.BMP", ">repeat 9999", ">end DOG", "BG.BMP", ">start 1 DOG", ">delay 1"};
    playlist(groups);
    show_frame(1);
    EXPECT_EQ(pixel(1, 1), blue);
    editor.selected_object = 1;
    pick(4);   // a pose, not a label: asked again
    pick(6);
    run(cmd::pose_next_group);
    EXPECT_EQ(dialog_answers().picks.size(), 2u);
    Lines after = groups;
    // The frame has no move that could be extended, so a whole move line is written, at the
    // object's present position 0 0. Looping to #RUN shows P2.BMP, hence green.
    after.insert(after.end() - 1, ">move 1 0 0 0 0 0 next loop #RUN");
    EXPECT_EQ(lines(), after);
    EXPECT_EQ(pixel(1, 1), green);
}

// ---- Removing an object's lines ----

struct RemoveCase {
    const char* name;
    int command;
    Lines after;
};
// Frame 1 starts DOG and moves it; frame 2 (the current one) moves it three
// times, the second with a pose change.
const Lines two_frames = {"BG.BMP", ">start 1 DOG", ">move 1 2 2 0 0 0", ">delay 1",
                          "BG.BMP", ">move 1 1 1 0 0 0", ">move 1 5 5 0 0 0 next", ">move 1 9 9 0 0 0", ">delay 1"};
// The table calls with_dog while globals are being initialised, so dog_definition has to stay
// above it in this file. Traced for the pose case: the move to 9 9 goes, then the one to 5 5 with
// its next, and the move to 1 1 stays. Pose and movement leave frame 1 alone, so its move to 2 2
// survives both.
const RemoveCase remove_cases[] = {
    {"pose: back to the last next only", cmd::remove_pose,
     with_dog({"BG.BMP", ">start 1 DOG", ">move 1 2 2 0 0 0", ">delay 1", "BG.BMP", ">move 1 1 1 0 0 0", ">delay 1"})},
    {"movement: every move in this frame", cmd::remove_movement,
     with_dog({"BG.BMP", ">start 1 DOG", ">move 1 2 2 0 0 0", ">delay 1", "BG.BMP", ">delay 1"})},
    {"item: across frames, its start line and its definition", cmd::remove_item,
     {"BG.BMP", ">delay 1", "BG.BMP", ">delay 1"}},
};
struct RemoveCommand : Editing, ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveCommand, TakesTheObjectsLinesAway)
{
    playlist(with_dog(two_frames));
    show_frame(2);
    editor.selected_object = 1;
    run(GetParam().command);
    EXPECT_EQ(lines(), GetParam().after);
    // Removing the item takes ten lines from above this frame, eight of definition, a start and a
    // move, so its image line goes from index 12 to 2. The frame number must not change with it.
    EXPECT_EQ(editor.frame_number, 2);
    EXPECT_TRUE(boxes.lines().empty());
}
INSTANTIATE_TEST_SUITE_P(Remove, RemoveCommand, ::testing::ValuesIn(remove_cases), test_support::CaseName{});

TEST_F(Editing, CommandsThatNeedAnObjectSaySoAndChangeNothing)
{
    playlist(with_dog(two_frames));
    show_frame(2);
    // No object is selected in this test. Clearing the boxes on each pass makes the comparison
    // show that each command speaks exactly once.
    for (int id : {cmd::remove_item, cmd::remove_movement, cmd::remove_pose, cmd::pose_next, cmd::pose_next_group,
                   cmd::grabbable, cmd::perspective}) {
        boxes.clear();
        run(id);
        EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: No object selected"})) << id;
    }
    EXPECT_EQ(lines(), with_dog(two_frames));
    // Positions in moves are absolute: after 1 1 and 5 5 the object stands at 9 9, still in the
    // green pose that the next at 5 5 gave it.
    EXPECT_EQ(pixel(9, 9), green);
}

TEST_F(Editing, RemoveItemKeepsTheDefinitionWhileAnotherStartNamesIt)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG", ">start 2 DOG", ">delay 1"}));
    show_frame(1);
    editor.selected_object = 1;
    // Only the line of object 1 goes. The definition has to stay, or >start 2 DOG would name an
    // actor that no longer exists.
    run(cmd::remove_item);
    EXPECT_EQ(lines(), with_dog({"BG.BMP", ">start 2 DOG", ">delay 1"}));
}

// ---- Frames ----

TEST_F(Editing, PacingReplacesTheHoldLineByTheTimeUntilTheNextClick)
{
    playlist({"BG.BMP", ">delay 9", "BG.BMP", ">delay 9"});
    show_frame(1);
    // The clock counts hundredths of a second: 100235 - 100000 = 235, written as 2.35. It must be
    // set before pacing begins and moved on before next_frame, which plays the part of the click.
    headless.set_time_of_day(100000);
    boxes.answer_next(Answer::ok);
    run(cmd::pace_frames);
    headless.set_time_of_day(100235);
    run(cmd::next_frame);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay  2.35", "BG.BMP", ">delay 9"}));
    EXPECT_EQ(editor.current_frame, 2);
    EXPECT_EQ(editor.frame_number, 2);
}

TEST_F(Editing, StepsMoveBetweenFramesAndStopAtTheEnds)
{
    picture("BG2.BMP", 40, 30, blue);
    playlist({"BG.BMP", ">delay 1", "BG2.BMP", ">delay 2"});
    show_frame(1);
    run(cmd::next_frame);
    EXPECT_EQ(editor.current_frame, 2);
    EXPECT_EQ(pixel(0, 0), blue);
    // Already on the last frame, so the step changes nothing; the second previous_frame below does
    // the same at index 0.
    run(cmd::next_frame);
    EXPECT_EQ(editor.current_frame, 2);
    run(cmd::previous_frame);
    EXPECT_EQ(editor.current_frame, 0);
    EXPECT_EQ(pixel(0, 0), red);
    run(cmd::previous_frame);
    EXPECT_EQ(editor.current_frame, 0);
}

TEST_F(Editing, AddDuplicateAndRemoveFrames)
{
    picture("BG2.BMP", 40, 30, blue);
    playlist({"BG.BMP", ">delay 1"});
    show_frame(1);
    // Yes asks for another background, which the file chosen next supplies.
    boxes.answer_next(Answer::yes);
    choose(path("BG2.BMP"));
    answer("12345678901 s");   // longer than the remembered hold can keep
    // Taken when the hold is asked for again after the long one; this value is both written and
    // remembered.
    answer("3");
    run(cmd::add_frame);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 1", "BG2.BMP", ">delay 3"}));
    EXPECT_EQ(boxes.lines().back(), "Vorlin: Hold time too long, not kept: >delay 12345678901 s");
    EXPECT_EQ(editor.current_frame, 2);
    EXPECT_EQ(editor.last_hold, ">delay 3");
    EXPECT_EQ(pixel(0, 0), blue);

    run(cmd::duplicate_frame);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 1", "BG2.BMP", ">delay 3", "BG2.BMP", ">delay 3"}));
    EXPECT_EQ(editor.current_frame, 4);

    // The copy at index 4 is the last frame, so once it is gone the editor falls back to the frame
    // before it, at index 2.
    boxes.answer_next(Answer::yes);
    run(cmd::remove_frame);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 1", "BG2.BMP", ">delay 3"}));
    EXPECT_EQ(editor.current_frame, 2);
}

TEST_F(Editing, AddFrameWithACancelledHoldUsesTheRememberedOne)
{
    playlist({"BG.BMP", ">delay 1"});
    show_frame(1);
    boxes.answer_next(Answer::no);   // the same background
    cancel_input();
    run(cmd::add_frame);
    // Cancelling the hold does not cancel the frame. No hold has been typed in this test, so the
    // remembered one is still the value the editor began with.
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 1", "BG.BMP", ">delay 999 seconds"}));
    EXPECT_EQ(boxes.lines().back(), "Default used:: >delay 999 seconds");
}

TEST_F(Editing, RemoveFrameTakesItsLabelAndTheActorsItStarts)
{
    // Frame 2 holds the only start of DOG, so its removal leaves the definition unused and that
    // goes as well. The label #TWO stands above the image line but counts as part of the frame.
    playlist(with_dog({"BG.BMP", ">delay 1", "#TWO", "BG.BMP", ">start 1 DOG", ">move 1 3 3 0 0 0", ">delay 1"}));
    show_frame(2);
    boxes.answer_next(Answer::yes);
    run(cmd::remove_frame);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 1"}));
    EXPECT_EQ(editor.current_frame, 0);
}

TEST_F(Editing, TheHoldCounterEditsTheValueOfTheHoldLine)
{
    playlist({"BG.BMP", ">delay 2", "BG.BMP", ">delay 4"});
    show_frame(2);
    answer("7.5");
    run(cmd::hold_time);
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 2", "BG.BMP", ">delay 7.5"}));
    // Only the value is offered for editing, 4 and not >delay 4, and only the value is replaced.
    EXPECT_EQ(inputs().back().preset, "4");
    // The number typed counts frames from 1, so 1 leads to the image line at index 0.
    answer("1");
    run(cmd::frame_number);
    EXPECT_EQ(editor.current_frame, 0);
}

// ---- Options ----

struct OptionCase {
    const char* name;
    int command;
    Lines after;
    const char* box;
};
// The >clearall already in the frame shows the exact places: a new >clearall or >print goes
// directly under the image line, while >simultaneous goes below the old >clearall and above the
// move. A second >clearall is not merged with the first.
const OptionCase option_cases[] = {
    {"clear all after the image", cmd::clear_all_previous,
     {"BG.BMP", ">delay 1", "BG.BMP", ">clearall", ">clearall", ">move 1 0 0 0 0 0", ">delay 2"},
     "Vorlin: Option added."},
    {"print after the image", cmd::auto_print_frame,
     {"BG.BMP", ">delay 1", "BG.BMP", ">print", ">clearall", ">move 1 0 0 0 0 0", ">delay 2"},
     "Vorlin: Option added."},
    {"simultaneous after the clearalls", cmd::simultaneous,
     {"BG.BMP", ">delay 1", "BG.BMP", ">clearall", ">simultaneous", ">move 1 0 0 0 0 0", ">delay 2"},
     "Vorlin: Option added."},
    {"exit after the hold line: it ends the frame", cmd::exit_after_frame,
     {"BG.BMP", ">delay 1", "BG.BMP", ">clearall", ">move 1 0 0 0 0 0", ">delay 2", ">exit 0"},
     "Option added.: To change this option, use list edit."},
};
struct OptionCommand : Editing, ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionCommand, WritesItsLineWhereItActs)
{
    playlist({"BG.BMP", ">delay 1", "BG.BMP", ">clearall", ">move 1 0 0 0 0 0", ">delay 2"});
    show_frame(2);
    run(GetParam().command);
    EXPECT_EQ(lines(), GetParam().after);
    EXPECT_EQ(boxes.lines(), (Lines{GetParam().box}));
    EXPECT_EQ(editor.frame_number, 2);
}
INSTANTIATE_TEST_SUITE_P(Options, OptionCommand, ::testing::ValuesIn(option_cases), test_support::CaseName{});

TEST_F(Editing, TitleGrabbableAndPoseTime)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG", ">delay 2"}));
    show_frame(1);
    editor.selected_object = 1;
    answer("Hello");
    run(cmd::title_bar);
    answer("0.5");
    run(cmd::pose_time);
    run(cmd::grabbable);
    Lines expected = {">title \"Hello\""};
    for (const auto& l : with_dog({"BG.BMP", ">start 1 DOG", ">posetime 1 0.5", ">grabbable 1", ">delay 2"}))
        expected.push_back(l);
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: Added at end of moves.  Will show only when card runs.",
                                    "Vorlin: >grabbable 1 .. added"}));
    EXPECT_EQ(editor.current_frame, 9);
}

TEST_F(Editing, PlaySoundsTogglesNoSound)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    editor.no_sound = 0;
    run(cmd::play_sounds);
    // The setting is 8 or 0, and each toggle has to reach the profile as well as the editor. The
    // empty default makes a missing entry fail the comparison.
    EXPECT_EQ(editor.no_sound, 8);
    EXPECT_EQ(platform::get_profile_string("Mirawen", "NoSound", "", 8), "8");
    run(cmd::play_sounds);
    EXPECT_EQ(editor.no_sound, 0);
    EXPECT_EQ(platform::get_profile_string("Mirawen", "NoSound", "", 8), "0");
}

// ---- On click goto ----

TEST_F(Editing, ABackwardClickIsAskedAndNoLeavesTheList)
{
    playlist(with_dog({"BG.BMP", ">delay 1", "BG.BMP", ">start 1 DOG", ">delay 1"}));
    show_frame(2);
    editor.selected_object = 1;
    boxes.answer_next(Answer::yes);   // the object is the region
    // Frame 1 lies before the current frame 2, which brings up the second question. This test
    // queues an answer for the region question only.
    answer("1");
    run(cmd::on_click_goto);
    EXPECT_EQ(boxes.lines(), (Lines{"Click Wizard: Use selected object for region?",
                                    "Click Wizard: Backward click not recommended - override?"}));
    EXPECT_EQ(lines(), with_dog({"BG.BMP", ">delay 1", "BG.BMP", ">start 1 DOG", ">delay 1"}));
}

TEST_F(Editing, AForwardClickLabelsTheTargetFrame)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG", ">delay 1", "BG.BMP", ">delay 1"}));
    show_frame(1);
    editor.selected_object = 1;
    boxes.answer_next(Answer::yes);
    answer("2");
    run(cmd::on_click_goto);
    // The region is DOG's own rectangle, 4 by 4 at 0 0, and the >click line goes directly under
    // the image line. The target has no label yet, so it gets one made from its frame number, #2.
    EXPECT_EQ(lines(), with_dog({"BG.BMP", ">click 0 0 4 4 context loop #2", ">start 1 DOG", ">delay 1", "#2",
                                 "BG.BMP", ">delay 1"}));
    EXPECT_EQ(editor.frame_number, 1);
}

// ---- Perspective ----

struct ZoomCase {
    const char* name;
    int margin, distance, size;
    int zoom;
};
// Divisor 100, a 20-pixel picture.
const ZoomCase zoom_cases[] = {
    {"50 lower grows by 10 a side", 0, 50, 20, 10},
    {"50 higher shrinks at half the rate", 0, -50, 20, -5},
    {"never by more than half the picture", 0, -1000, 20, -10},
    {"a margin below minus half turns the change round", -15, 50, 20, -25},
};
struct PerspectiveZoom : ::testing::TestWithParam<ZoomCase> {};

// The expected values follow from size times distance over divisor. 20 * 50 / 100 = 10; for -50
// the result -10 is halved to -5; for -1000 the halved -100 is held at -10. The margin -15 is
// below -10, so the change of 10 is taken off instead of added: -15 - 10 = -25. The limit
// therefore holds for the change, not for the sum.
TEST_P(PerspectiveZoom, GrowsBelowAndShrinksAtHalfTheRateAbove)
{
    const ZoomCase& c = GetParam();
    EXPECT_EQ(workshop::perspective_zoom(c.margin, c.distance, c.size, 100.0), c.zoom);
}
INSTANTIATE_TEST_SUITE_P(Perspective, PerspectiveZoom, ::testing::ValuesIn(zoom_cases), test_support::CaseName{});

TEST_F(Editing, PerspectiveRewritesTheLaterMovesAndRefusesADivisorOfZeroOrLess)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 0 0 0 0", ">delay 1", "BG.BMP", ">move 1 0 100 0 0 50 next",
                       ">delay 1"}));
    show_frame(1);
    editor.selected_object = 1;
    const Lines before = lines();
    // A refused divisor must leave the moves alone and must not be remembered either, hence the
    // check for 300 after the loop.
    for (const char* refused : {"0", "-5"}) {
        answer(refused);
        run(cmd::perspective);
        EXPECT_EQ(lines(), before) << refused;
    }
    EXPECT_EQ(commands.perspective_divisor, 300.0);
    answer("100");
    // Index 12 is the move in frame 2: eight definition lines and four more come before it. Its
    // two zeros after the position become 4 * 100 / 100 = 4, while the position, the 50 and the
    // word next stay.
    run(cmd::perspective);
    // 100 lower, a 4-pixel picture: 4 more on each side.
    EXPECT_EQ(composer::line_text(state, 12), ">move 1 0 100 4 4 50 next");
    // The front entry is the first prompt, which offered 300; only the accepted 100 replaces that
    // value.
    EXPECT_EQ(inputs().front().preset, "300");
    EXPECT_EQ(commands.perspective_divisor, 100.0);
}

} // namespace
