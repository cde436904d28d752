// Cards built with the compiler and played headless: how the interpreter
// reads pictures, holds, loops, replays, exits, conditions, signals, time
// and the bound on a step that never shows anything.

#include "scenario_fixture.h"

#include "shell/main_window.h"

#include "player/hand_on.h"
#include "player/mouse_input.h"
#include "player/player_state.h"
#include "language/variables.h"

#include "cardfile/file_table.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/private_dir.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace scenario {
namespace {

using Times = std::vector<std::uint32_t>;

// The colour of each frame at one point.
std::vector<Colour> colours_at(const Rendered& r, int x, int y)
{
    // One entry per frame, in the order of r.times(), so the two lists can be read side by side.
    std::vector<Colour> out;
    for (std::size_t i = 0; i < r.count(); ++i) out.push_back(r.frame(i).at(x, y));
    return out;
}

// The time of the first frame whose pixel at (x, y) is `c`, or -1.
long first_time_of(const Rendered& r, int x, int y, Colour c)
{
    for (std::size_t i = 0; i < r.count(); ++i)
        if (r.frame(i).at(x, y) == c) return static_cast<long>(r.times()[i]);
    // A colour present from the start gives 0, so only a negative result means that it never
    // appeared.
    return -1;
}

class Interpreter : public ScenarioTest {
protected:
    // Fixtures derived from this one call it before writing their own files, so these three
    // pictures are there for their cards too.
    void SetUp() override
    {
        ScenarioTest::SetUp();
        write_gif("RED.GIF", {solid(20, 10, red)});
        write_gif("BLUE.GIF", {solid(20, 10, blue)});
        write_gif("GREEN.GIF", {solid(20, 10, green)});
    }
};

TEST_F(Interpreter, GifFilePlayedAloneAnimatesWithItsOwnDelays)
{
    Picture first = solid(20, 10, red);
    first.delay = 50;
    Picture second = solid(20, 10, blue);
    second.delay = 100;
    write_gif("ANIM.GIF", {first, second});

    const Rendered r = render(file("ANIM.GIF"));
    ASSERT_TRUE(r.report.played);
    // Each image appears once its own delay has passed: red at 50, blue at 50 + 100 = 150.
    EXPECT_EQ(r.times(), (Times{50, 150}));
    EXPECT_EQ(colours_at(r, 5, 5), (std::vector<Colour>{red, blue}));
    EXPECT_EQ(r.frame(0).width(), 20);
    EXPECT_EQ(r.frame(0).height(), 10);
}

TEST_F(Interpreter, GifInACardShowsItsImagesWithoutTheirDelays)
{
    Picture first = solid(20, 10, red);
    first.delay = 50;
    Picture second = solid(20, 10, blue);
    second.delay = 100;
    write_gif("ANIM.GIF", {first, second});

    const Rendered r = render(build({"ANIM.GIF", ">DELAY 1"}));
    ASSERT_TRUE(r.report.played);
    ASSERT_GE(r.count(), 1u);
    // Both images come at once: only the last is painted, at 0.
    EXPECT_EQ(r.times().back(), 0u);
    EXPECT_EQ(r.last().at(5, 5), blue);
    // The overpainted first image never reaches a frame, so the decoder's count is what shows that
    // both were read.
    EXPECT_EQ(shell::current_player().state.images_decoded, 2);
    // Only >DELAY 1 counts: the images' own 50 and 100 would have moved the end past 100.
    EXPECT_EQ(r.report.ended_at, 100u);
}

TEST_F(Interpreter, SingleBitmapShowsOnceAndStops)
{
    // The red box covers x 2 to 5 and y 2 to 4, so (3, 3) lies inside it and (0, 0) in the green
    // around it.
    write_bmp("ONE.BMP", framed(16, 8, green, 2, 2, 4, 3, red));
    const Rendered r = render(file("ONE.BMP"));
    ASSERT_TRUE(r.report.played);
    ASSERT_EQ(r.count(), 1u);
    const platform::Surface f = r.frame(0);
    EXPECT_EQ(f.width(), 16);
    EXPECT_EQ(f.height(), 8);
    EXPECT_EQ(f.at(0, 0), green);
    EXPECT_EQ(f.at(3, 3), red);
    // Running out of things to read is not an >EXIT, so the card does not count as ended even
    // though play stopped at 0.
    EXPECT_FALSE(r.report.card_ended);
    EXPECT_EQ(r.report.ended_at, 0u);
}

TEST_F(Interpreter, BitmapCarriedByACardIsShownAsItsPicture)
{
    write_bmp("ONE.BMP", framed(16, 8, green, 2, 2, 4, 3, red));
    const Rendered r = render(build({"RED.GIF", ">DELAY 0.5", "ONE.BMP", ">DELAY 0.5"}));
    ASSERT_EQ(r.count(), 2u);
    EXPECT_EQ(r.times(), (Times{0, 50}));
    const platform::Surface f = r.frame(1);
    // The stage takes the size of the new background, going from 20 x 10 to 16 x 8.
    ASSERT_EQ(f.width(), 16);
    EXPECT_EQ(f.at(3, 3), red);
    EXPECT_EQ(f.at(0, 7), green);
}

TEST_F(Interpreter, LoopBackToTheShownPictureReusesItWithoutDecoding)
{
    const Rendered r = render(build({"#TOP", "RED.GIF", ">DELAY 0.5", ">LOOP #TOP"}), 3);
    ASSERT_TRUE(r.report.played);
    // The picture on screen is reused on every pass, yet each pass still gives a frame: the sixth
    // comes at 5 * 50 = 250.
    EXPECT_EQ(shell::current_player().state.images_decoded, 1);
    ASSERT_GE(r.count(), 6u);
    EXPECT_EQ(r.times()[0], 0u);
    EXPECT_EQ(r.times()[1], 50u);
    EXPECT_EQ(r.times()[5], 250u);
    EXPECT_EQ(r.last().at(1, 1), red);
    EXPECT_EQ(r.report.ended_at, 300u);
}

TEST_F(Interpreter, RepeatedSoundIsHandedOnAgainFromOneUnpackedFile)
{
    write_wav("BEEP.WAV");
    std::vector<std::string> handed;
    // The observer stays on the player that the tests reach through current_player() and refers to
    // a local of this test, so it must be taken off again before the test returns.
    shell::current_player().run.hand_on_observer = [&](const cardfile::EmbeddedFile& f) { handed.push_back(f.path); };
    const std::string card = build({"BEEP.WAV", ">DELAY 0.2", "BEEP.WAV", ">DELAY 0.2", "RED.GIF"});
    const Rendered r = render(card);
    shell::current_player().run.hand_on_observer = nullptr;

    // Twice: the probe at first start only looks, it plays nothing.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], handed[1]);
    EXPECT_NE(handed[0].find("1~MRW.WAV"), std::string::npos);
    // Both plays use one entry of the table of unpacked files, so the sound was not unpacked a
    // second time.
    EXPECT_EQ(shell::current_player().state.files.count(), 1) << testing::PrintToString(handed);
    // The thread went on after the repeated file: its picture came at the end.
    EXPECT_EQ(r.times(), (Times{40}));
}

TEST_F(Interpreter, RepeatedImageIsShownAgainAndReadingResumesAfterIt)
{
    const Rendered r = render(build({"RED.GIF", ">DELAY 0.2", "BLUE.GIF", ">DELAY 0.2", "RED.GIF", ">DELAY 0.2",
                                     "GREEN.GIF"}));
    // Green after the second red shows that reading went on behind the repeated line, not behind
    // the place where red first stood, which would have led to blue again.
    EXPECT_EQ(colours_at(r, 2, 2), (std::vector<Colour>{red, blue, red, green}));
    EXPECT_EQ(r.times(), (Times{0, 20, 40, 60}));
}

// The card file changed between two steps of its play: the later steps
// read what its name names by then, as a step that opened it would.
struct CardChange {
    // change gets the path of the card in play and that of a second card of equal size. With
    // still_there false the last picture can no longer be read.
    const char* name;
    void (*change)(const std::string& card, const std::string& other);
    bool still_there;
    // Played well after it was built, so that its read-ahead is kept.
    bool settled = false;
};

// Writes over the bytes of the existing file without cutting it, so no old tail is left only
// because both cards have the same size.
void rewrite_in_place(const std::string& card, const std::string& other)
{
    platform::File f = platform::File::open_read_write(card);
    EXPECT_TRUE(f.write_all(*platform::read_whole_file(other)));
}

class CardChangedWhilePlaying : public Interpreter, public testing::WithParamInterface<CardChange> {};

// Builds two cards that differ only in the colour of LAST.GIF, green in the other and blue in the
// one played. The first sound handed on, at 0.2 seconds, triggers the change, and the picture read
// 0.2 seconds later shows whose bytes were used: green means the new ones, and blue would mean
// stale ones.
TEST_P(CardChangedWhilePlaying, LaterStepsReadTheFileAsItIsThen)
{
    write_wav("BEEP.WAV");
    const std::vector<std::string> lines = {"RED.GIF", ">DELAY 0.2", "BEEP.WAV", ">DELAY 0.2", "LAST.GIF"};
    write_gif("LAST.GIF", {solid(20, 10, green)});
    const std::string other = build(lines, "OTHER.VLN");
    write_gif("LAST.GIF", {solid(20, 10, blue)});
    const std::string card = build(lines);
    // With equal sizes the places that the player has already read from the first card still fit
    // the second.
    ASSERT_EQ(platform::read_whole_file(card)->size(), platform::read_whole_file(other)->size());

    bool changed = false;
    shell::current_player().run.hand_on_observer = [&](const cardfile::EmbeddedFile&) {
        // The sound could be handed on more than once, but the file must change just once, between
        // two known steps.
        if (!changed) GetParam().change(card, other);
        changed = true;
    };
    // This sleeps in real time, since the file's age on disk does not follow the virtual clock of
    // the play.
    if (GetParam().settled) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const Rendered r = render(card);
    shell::current_player().run.hand_on_observer = nullptr;

    ASSERT_TRUE(changed);
    const std::string unable = "GIF Loader: Unable to open error in : " + card;
    const auto m = messages();
    if (GetParam().still_there) {
        // Blue must not turn up at all: the card held it when play began, and it was replaced
        // before its step.
        EXPECT_EQ(colours_at(r, 2, 2), (std::vector<Colour>{red, green}));
        EXPECT_EQ(std::find(m.begin(), m.end(), unable), m.end()) << testing::PrintToString(m);
    } else {
        EXPECT_EQ(colours_at(r, 2, 2), (std::vector<Colour>{red}));
        EXPECT_NE(std::find(m.begin(), m.end(), unable), m.end()) << testing::PrintToString(m);
    }
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// CardChange; the paths have to come in as arguments.
INSTANTIATE_TEST_SUITE_P(
    Changes, CardChangedWhilePlaying,
    testing::Values(CardChange{"ReplacedByAnother",
                               [](const std::string& card, const std::string& other) {
                                   EXPECT_TRUE(platform::write_whole_file(card, *platform::read_whole_file(other)));
                               },
                               true},
                    CardChange{"RewrittenInPlace", rewrite_in_place, true},
                    CardChange{"RewrittenInPlaceLongAfterItWasBuilt", rewrite_in_place, true, true},
                    CardChange{"Removed",
                               [](const std::string& card, const std::string&) {
                                   EXPECT_TRUE(platform::delete_file(card));
                               },
                               false}),
    [](const testing::TestParamInfo<CardChange>& change) { return std::string(change.param.name); });

TEST_F(Interpreter, UnpackedFilesGoToAPrivateDirectoryNotTheCurrentOne)
{
    write_wav("BEEP.WAV");
    std::string path;
    shell::current_player().run.hand_on_observer = [&](const cardfile::EmbeddedFile& f) { path = f.path; };
    render(build({"BEEP.WAV"}));
    shell::current_player().run.hand_on_observer = nullptr;
    // Without this stop an observer that was never called would leave the path empty, and the
    // comparison with the current directory would pass for the wrong reason.
    ASSERT_FALSE(path.empty());
    const std::string unpacked_in = path.substr(0, path.rfind('/'));
    EXPECT_NE(unpacked_in, platform::current_dir());
    EXPECT_NE(unpacked_in.find("vorlin-"), std::string::npos);
    EXPECT_FALSE(platform::file_exists(platform::join_path(platform::current_dir(), "1~MRW.WAV")));
}

TEST_F(Interpreter, PreloadGroupIsPassedOverByTheCard)
{
    const Rendered r = render(build({"RED.GIF", ">DELAY 0.2", ">PRELOAD", "BLUE.GIF", ">DELAY 5", ">END", "GREEN.GIF"}));
    EXPECT_EQ(colours_at(r, 1, 1), (std::vector<Colour>{red, green}));
    // Neither the blue picture nor the 5 seconds inside the group count, or green would come at
    // 520 and not at 20.
    EXPECT_EQ(r.times(), (Times{0, 20}));
}

TEST_F(Interpreter, TwoDelayLinesAreTwoHolds)
{
    const Rendered r = render(build({"RED.GIF", ">DELAY 1", ">DELAY 1", "BLUE.GIF"}));
    // The holds add up to 100 + 100 = 200; had the second replaced the first, blue would come at
    // 100.
    EXPECT_EQ(r.times(), (Times{0, 200}));
    EXPECT_EQ(colours_at(r, 1, 1), (std::vector<Colour>{red, blue}));
}

TEST_F(Interpreter, ExitInTheCardEndsIt)
{
    const Rendered r = render(build({"RED.GIF", ">DELAY 0.5", ">EXIT", "BLUE.GIF"}));
    EXPECT_TRUE(r.report.card_ended);
    EXPECT_EQ(r.report.ended_at, 50u);
    EXPECT_EQ(colours_at(r, 1, 1), (std::vector<Colour>{red}));
}

struct IfCase {
    const char* condition;
    bool exits;
};

class IfLine : public Interpreter, public testing::WithParamInterface<IfCase> {};

// X is 3 in each case. A true condition carries out >EXIT and leaves red as the last picture,
// while a false one skips the rest of its line and reads on to blue. A bare name is true when its
// value is not zero, so !X is false here, and so is a name never set.
TEST_P(IfLine, CarriesOutTheRestOnlyWhenTrue)
{
    const Rendered r = render(build({">SET X 3", "RED.GIF", ">DELAY 0.1",
                                     std::string(">IF ") + GetParam().condition + " >EXIT", "BLUE.GIF"}));
    EXPECT_EQ(r.report.card_ended, GetParam().exits);
    ASSERT_GE(r.count(), 1u);
    EXPECT_EQ(r.last().at(1, 1), GetParam().exits ? red : blue);
}

INSTANTIATE_TEST_SUITE_P(Conditions, IfLine,
                         testing::Values(IfCase{"X=3", true}, IfCase{"X>2", true}, IfCase{"X=2", false},
                                         IfCase{"!X", false}, IfCase{"UNSET", false}));

// A pose group whose two poses alternate every 0.2 seconds.
std::vector<std::string> blinker(const std::string& name)
{
    // The loop label is made from the group's name, P giving #PL, so groups with different names
    // can stand in one card.
    return {">ACTOR " + name, "#" + name + "L", "SPOT1.GIF", ">DELAY 0.2", "SPOT2.GIF", ">DELAY 0.2",
            ">LOOP #" + name + "L", ">END"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    // a is taken by value and returned, so the caller's list is left as it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Actors : public Interpreter {
protected:
    void SetUp() override
    {
        Interpreter::SetUp();
        write_gif("BACK.GIF", {solid(60, 20, green)});
        write_gif("SPOT1.GIF", {solid(4, 4, red)});
        write_gif("SPOT2.GIF", {solid(4, 4, blue)});
    }
};

TEST_F(Actors, ExitOfAnActorFromTheCardEndsThatActorOnly)
{
    // Actor 4 loops without end, so the 3 second limit is what stops this run, although the card's
    // own holds add up to only 2 seconds.
    const Rendered r = render(build(blinker("P") + std::vector<std::string>{
                                  "BACK.GIF", ">START 3 P AT 10 5 0 0", ">START 4 P AT 40 5 0 0", ">DELAY 1",
                                  ">EXIT 3", ">DELAY 1"}),
                              3);
    EXPECT_FALSE(r.report.card_ended);
    std::vector<Colour> three_after, four_after;
    for (std::size_t i = 0; i < r.count(); ++i) {
        // Frames up to the >EXIT at 100 are left out, as actor 3 was still changing then.
        if (r.times()[i] <= 100) continue;
        three_after.push_back(r.frame(i).at(11, 6));
        four_after.push_back(r.frame(i).at(41, 6));
    }
    // Both lists grow together, so this also makes sure that three_after[0] exists before it is
    // read below.
    ASSERT_GE(four_after.size(), 3u);
    // Actor 3 keeps its last pose; actor 4 goes on changing.
    EXPECT_TRUE(std::all_of(three_after.begin(), three_after.end(), [&](Colour c) { return c == three_after[0]; }));
    EXPECT_NE(std::count(four_after.begin(), four_after.end(), red), 0);
    EXPECT_NE(std::count(four_after.begin(), four_after.end(), blue), 0);
    // The card's own thread read on to its last hold and then stopped.
    EXPECT_EQ(r.report.ended_at, 300u);
}

TEST_F(Actors, ExitZeroFromAnActorEndsTheCard)
{
    const Rendered r = render(build({">ACTOR Q", "SPOT1.GIF", ">DELAY 0.5", ">EXIT 0", ">END", "BACK.GIF",
                                     ">START 2 Q AT 0 0 0 0", ">DELAY 5", "BLUE.GIF"}));
    // >EXIT 0 names the card's own thread, so the actor cuts the card's 5 second hold short at 50
    // and blue is never shown.
    EXPECT_TRUE(r.report.card_ended);
    EXPECT_EQ(r.report.ended_at, 50u);
    EXPECT_EQ(r.last().at(1, 1), red);
}

TEST_F(Actors, OnWaitsUntilItsSignal)
{
    const Rendered r = render(build({">ACTOR W", ">ON 5", "SPOT1.GIF", ">END", "BACK.GIF", ">START 2 W AT 4 4 0 0",
                                     ">DELAY 1", ">SIGNAL 5", ">DELAY 1"}));
    // The card's thread reads the signal at 1.01 s (its >START yielded 10 ms
    // first); the actor runs 10 ms after it.
    EXPECT_EQ(first_time_of(r, 5, 5, red), 102);
    // The number of the signal stays readable in the variable SIGNAL after the actor has woken.
    EXPECT_EQ(shell::current_player().variables.value_of("SIGNAL"), 5);
}

TEST_F(Actors, AnotherSignalDoesNotWakeTheActor)
{
    const Rendered r = render(build({">ACTOR W", ">ON 5", "SPOT1.GIF", ">END", "BACK.GIF", ">START 2 W AT 4 4 0 0",
                                     ">DELAY 1", ">SIGNAL 4", ">DELAY 1"}));
    // The actor waits for 5 and the card sends 4, so its red pose must not appear in any frame.
    EXPECT_EQ(first_time_of(r, 5, 5, red), -1);
}

TEST_F(Actors, XyvecGivesOneStepTowardAnActor)
{
    render(build(blinker("P") + std::vector<std::string>{"BACK.GIF", ">START 2 P AT 30 40 0 0", ">XYVEC 2 7"}));
    // The actor stands at (30, 40), and the step (3, 4) keeps that 3 to 4 direction while covering
    // a tenth of the way.
    EXPECT_EQ(shell::current_player().variables.value_of("X"), 3);
    EXPECT_EQ(shell::current_player().variables.value_of("Y"), 4);
}

// An actor's own offset image is its pose at the actor's place: actor 1
// is left alone and the thread stays the actor's.
TEST_F(Actors, OffsetImageInAnActorsGroupIsItsOwnPose)
{
    Picture pose = solid(4, 4, red);
    pose.left = 5;
    pose.top = 5;
    write_gif("OFF.GIF", {pose}, 20, 20);
    const Rendered r = render(build({">ACTOR O", "OFF.GIF", ">DELAY 0.5", "SPOT2.GIF", ">END", "BACK.GIF",
                                     ">START 2 O AT 30 8 0 0", ">DELAY 2"}));
    // The actor stands at (30, 8), so its 4 x 4 pose covers (31, 9) only if the image's own offset
    // of 5 is not added. Shown as actor 1 it would cover (6, 6), which must stay free of red.
    EXPECT_EQ(first_time_of(r, 31, 9, red), 0);
    EXPECT_EQ(first_time_of(r, 6, 6, red), -1);
    // The same thread read on to its next pose.
    EXPECT_EQ(first_time_of(r, 31, 9, blue), 50);
}

TEST_F(Actors, OffsetImageInTheCardIsShownAsActorOne)
{
    // The picture is 4 x 4 at (5, 6), so (6, 7) lies inside it and (4, 5) touches its corner from
    // outside.
    Picture pose = solid(4, 4, red);
    pose.left = 5;
    pose.top = 6;
    write_gif("OFF.GIF", {pose}, 20, 20);
    const Rendered r = render(build({"BACK.GIF", "OFF.GIF", ">DELAY 0.5"}));
    ASSERT_GE(r.count(), 1u);
    const platform::Surface f = r.last();
    ASSERT_EQ(f.width(), 60);      // the background stays
    EXPECT_EQ(f.at(6, 7), red);    // actor 1 at the image's place
    EXPECT_EQ(f.at(4, 5), green);
}

TEST_F(Interpreter, TimeHoldsFromTheTimeZero)
{
    const Rendered late = render(build({">TIMEZERO", "RED.GIF", ">DELAY 3", ">TIME 2", "BLUE.GIF"}));
    // The target of 2 seconds has already passed when the 3 second hold ends, so >TIME adds
    // nothing and blue follows at 300.
    EXPECT_EQ(late.times(), (Times{0, 300}));
    const Rendered early = render(build({">TIMEZERO", "RED.GIF", ">DELAY 1", ">TIME 2", "BLUE.GIF"}));
    // Here 1 second is left, so blue comes at 200; a hold counted from the line itself would give
    // 300.
    EXPECT_EQ(early.times(), (Times{0, 200}));
}

// The line's last character is taken for the closing quote.
TEST_F(Interpreter, TitleWithoutItsClosingQuoteLosesItsLastCharacter)
{
    EXPECT_EQ(render(build({"RED.GIF", ">TITLE \"Happy day\"", ">DELAY 1"})).report.caption, "Happy day");
    EXPECT_EQ(render(build({"RED.GIF", ">TITLE \"Happy day", ">DELAY 1"})).report.caption, "Happy da");
}

TEST_F(Interpreter, WaitWithoutClickRegionsSaysWhatIsMissing)
{
    render(build({"RED.GIF", ">WAIT ", "BLUE.GIF"}));
    const auto m = messages();
    // Exactly one message is expected, so the card must neither stay silent nor repeat itself.
    EXPECT_EQ(std::count(m.begin(), m.end(), "Vorlin: Specify a control tool or click region to handle user input"), 1);
}

TEST_F(Interpreter, LoopWithNothingToShowYieldsAndEndsOnTime)
{
    const Rendered r = render(build({"#A", ">LOOP #A"}), 2);
    EXPECT_TRUE(r.report.played);
    EXPECT_FALSE(r.report.card_ended);
    // The loop has no end of its own, so play stops at the 2 second limit of the run.
    EXPECT_EQ(r.report.ended_at, 200u);
    // The block count is checked against the bound plus one, which shows that the thread gives way
    // instead of circling within a single step.
    EXPECT_LE(shell::current_player().state.blocks_this_run, player::step_block_bound + 1);
    // A count of zero would satisfy the bound too, so this shows that blocks were really read.
    EXPECT_GT(shell::current_player().state.blocks_this_run, 0);
}

// A large picture uses up a run's work at once; inside a preload group the
// yield must still hold, or the thread would run again at once for ever.
TEST_F(Interpreter, YieldInsideAPreloadGroupStillWaits)
{
    write_gif("BIG.GIF", {solid(1600, 1400, yellow)});
    const Rendered r = render(build({">PRELOAD", "BIG.GIF", "RED.GIF", ">END", "BLUE.GIF"}), 2);
    EXPECT_EQ(colours_at(r, 1, 1), (std::vector<Colour>{blue}));
    // The single hundredth is the wait of the yield, 10 ms; time 0 would mean that the thread
    // never gave way.
    EXPECT_EQ(r.times(), (Times{1}));
}

TEST_F(Interpreter, CardAfterTheMarkerInAProgramFilePlays)
{
    const std::string card = build({"RED.GIF", ">DELAY 1", "BLUE.GIF"});
    const std::string bytes = platform::read_whole_file(card).value();
    // The marker ends in a zero byte, which a plain string literal would lose on conversion, so it
    // is appended by count.
    const std::string marker = std::string(">>MA") + "RK<<" + std::string(1, '\0');
    // The card starts after 300 filler bytes and the marker, so the player has to find it there
    // instead of at the start of the file.
    ASSERT_TRUE(platform::write_whole_file(file("PROGRAM"), std::string(300, 'x') + marker + bytes));
    const Rendered r = render(file("PROGRAM"));
    ASSERT_TRUE(r.report.played);
    EXPECT_EQ(colours_at(r, 1, 1), (std::vector<Colour>{red, blue}));
    EXPECT_TRUE(shell::current_player().run.marker_found);
}

struct Unplayable {
    const char* name;
    const char* message;
};

class NothingToPlay : public Interpreter, public testing::WithParamInterface<Unplayable> {};

TEST_P(NothingToPlay, SaysWhyAndDoesNotPlay)
{
    // The directory must exist for its case to differ from the missing file; both are expected to
    // give the same message.
    platform::make_directories(file("ADIR"));
    const std::string path = file(GetParam().name);
    const Rendered r = render(path);
    EXPECT_FALSE(r.report.played);
    EXPECT_EQ(r.count(), 0u);
    const auto m = messages();
    EXPECT_NE(std::find(m.begin(), m.end(), std::string("GIF Loader: ") + GetParam().message + " error in : " + path),
              m.end())
        << testing::PrintToString(m);
}

INSTANTIATE_TEST_SUITE_P(Files, NothingToPlay,
                         testing::Values(Unplayable{"NOSUCH.VLN", "Unable to open"},
                                         Unplayable{"ADIR", "Unable to open"}));

// Cards written byte by byte: a screen of 20 x 10 without colours, then
// the blocks given.
std::string raw_card(const std::string& blocks) { return std::string("GIF89a\x14\x00\x0a\x00\x70\x00\x00", 13) + blocks; }

// Builds a GIF application extension: its 11 byte name, one data block with the line, and the end.
// The length byte counts the line's closing zero, so >EXIT gives 6, and the second zero ends the
// extension. One byte holds the length, so a line can have at most 254 characters. The literal is
// split before CTL because the C would otherwise be read as a further hex digit.
std::string control_block(const std::string& line)
{
    return std::string("\x21\xff\x0bMirawen\x00" "CTL", 14) + char(line.size() + 1) + line + std::string(2, '\0');
}

std::string graphic_control(int packed, int delay)
{
    // The delay is stored low byte first, so 300 becomes 44 and 1. The two zeros at the end are
    // the transparent colour index and the end of the block.
    return std::string("\x21\xf9\x04", 3) + char(packed) + char(delay & 255) + char(delay >> 8) + std::string(2, '\0');
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    const char* message;   // the box shown, with {} for the card's path; empty: none
    int times = 1;         // how often (the first start's probe reads the first step too)
};

// Writes a case's bytes as a card, plays it for at most 5 seconds and compares the message boxes.
// The path is known only at run time, so the expected text carries {} in its place.
class BrokenCard : public Interpreter, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCard, SaysWhatIsWrongAndStops)
{
    const std::string path = file("BROKEN.VLN");
    ASSERT_TRUE(platform::write_whole_file(path, GetParam().bytes));
    render(path, 5);
    std::string expected = GetParam().message;
    if (const auto at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, path);
    const auto m = messages();
    if (expected.empty()) {
        EXPECT_TRUE(m.empty()) << testing::PrintToString(m);
        // A card that simply breaks off is expected to stop without a message, so there is no text
        // to count.
        return;
    }
    // Shown again, a message is counted and its count printed at the end.
    EXPECT_EQ(std::count(m.begin(), m.end(), expected), 1) << testing::PrintToString(m);
    if (GetParam().times > 1) {
        // The first showing is matched by the plain text above, and repeats add one more entry,
        // such as the text followed by (2 times).
        const std::string counted = expected + " (" + std::to_string(GetParam().times) + " times)";
        EXPECT_EQ(std::count(m.begin(), m.end(), counted), 1) << testing::PrintToString(m);
    }
}

const std::string marker = std::string(">>MA") + "RK<<" + std::string(1, '\0');

// ShowAgainOfAnImageNotMet asks for image 3 in a card without images. TruncatedControlLine
// announces 32 bytes of text but ends after the three characters >SE, and counts as the end of the
// card, not as an error. ShortHeader has 4 bytes where a GIF signature and version need 6.
INSTANTIATE_TEST_SUITE_P(
    Cards, BrokenCard,
    testing::Values(BrokenCase{"UnknownBlock", raw_card(control_block(">SET A 1") + "\x07"),
                               "GIF Loader: Unknown block error in : {}"},
                    BrokenCase{"ShortHeader", "GIF8", "GIF Loader: Header length error in : {}"},
                    BrokenCase{"NotAGifAfterTheMarker", std::string(40, 'p') + marker + "JPEG89 and more",
                               "GIF Loader: File format error in : {}"},
                    BrokenCase{"ProgramWithoutACard", std::string(500, 'p'),
                               "{}: Above file holds no card: it is not a GIF or BMP picture, a packed card or a "
                               "program carrying one."},
                    BrokenCase{"ShowAgainOfAnImageNotMet", raw_card(graphic_control(0x40, 3) + "\x3b"),
                               ": GIF repeat error", 2},
                    BrokenCase{"TruncatedControlLine", raw_card(std::string("\x21\xff\x0bMirawen\x00" "CTL\x20>SE", 18)), "", 0}),
    [](const testing::TestParamInfo<BrokenCase>& i) { return i.param.name; });

// A built card with blocks of its own put before the trailer.
std::string with_blocks_before_trailer(const std::string& card_path, const std::string& blocks)
{
    std::string bytes = platform::read_whole_file(card_path).value();
    // The last byte must be the trailer, since it is dropped unchecked and written again behind
    // the added blocks; a reader would stop at it otherwise.
    bytes.pop_back();   // the trailer
    return bytes + blocks + "\x3b";
}

TEST_F(Interpreter, ShowAgainBitShowsAnImageMetBeforeAndReadsOnAfterIt)
{
    const std::string card = build({"RED.GIF", ">DELAY 0.5", "BLUE.GIF", ">DELAY 0.5"});
    // Bit 0x40 turns the delay field into the number of the image to show again, here 1, the red
    // one. The plain control after it gives the hold of 50 before >EXIT.
    ASSERT_TRUE(platform::write_whole_file(
        card, with_blocks_before_trailer(card, graphic_control(0x40, 1) + graphic_control(0, 50) + control_block(">EXIT"))));
    const Rendered r = render(card);
    EXPECT_EQ(colours_at(r, 1, 1), (std::vector<Colour>{red, blue, red}));
    EXPECT_EQ(r.times(), (Times{0, 50, 100}));
    EXPECT_TRUE(r.report.card_ended);
    // Red returns at 100 when both holds of the card are over, and the added hold of 50 brings the
    // end to 150.
    EXPECT_EQ(r.report.ended_at, 150u);
}

// A picture shown again is cached by its own block: a later loop back to
// that block reads on after the image, not after the block that asked for it.
TEST_F(Interpreter, LoopToAnImageShownAgainReadsOnAfterTheImage)
{
    const std::string card = build({"#TOP", "RED.GIF", ">DELAY 0.5", "BLUE.GIF", ">DELAY 0.5"});
    // The compiler recorded where the label stands in the file. The blocks are added behind
    // everything else, so this position stays right.
    const std::int32_t top = build_variables.value_of("#TOP");
    ASSERT_GT(top, 0);
    char loop[32];
    // The number is padded to 8 places on the right; even the longest 32-bit value fits the buffer
    // with room left.
    std::snprintf(loop, sizeof loop, ">LOOP %-8d", top);
    ASSERT_TRUE(platform::write_whole_file(
        card, with_blocks_before_trailer(card, graphic_control(0x40, 1) + graphic_control(0, 50) + control_block(loop))));
    const Rendered r = render(card, 2.2);
    std::vector<std::uint32_t> blue_times;
    for (std::size_t i = 0; i < r.count(); ++i)
        if (r.frame(i).at(1, 1) == blue) blue_times.push_back(r.times()[i]);
    // Red is shown again at 100, and the loop goes back at 150. Reading on after the image itself
    // meets the 0.5 second hold and then blue at 200. Reading on after the block that asked for
    // red would only reach the loop again, and blue would not return.
    EXPECT_EQ(blue_times, (Times{50, 200}));
}

TEST_F(Interpreter, FileAgainBitHandsAnUnpackedFileOnAgain)
{
    write_wav("BEEP.WAV");
    const std::string card = build({"BEEP.WAV", ">DELAY 0.5"});
    // Bit 0x20 does for unpacked files what 0x40 does for images: the delay field names file 1,
    // the sound.
    ASSERT_TRUE(platform::write_whole_file(card, with_blocks_before_trailer(card, graphic_control(0x20, 1) + std::string(1, '\0'))));
    std::vector<std::string> handed;
    shell::current_player().run.hand_on_observer = [&](const cardfile::EmbeddedFile& f) { handed.push_back(f.path); };
    render(card);
    shell::current_player().run.hand_on_observer = nullptr;
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], handed[1]);
    // Two plays with one entry in the table: the existing file was handed on, not a second copy.
    EXPECT_EQ(shell::current_player().state.files.count(), 1);
}

struct HoldCase {
    const char* delay;
    long blue_at;        // hundredths; -1: never within the run
    std::uint32_t ended_at;
};

class FrameHold : public Interpreter, public testing::WithParamInterface<HoldCase> {};

// Holds beyond a 16-bit millisecond count are timed in full; 99 seconds
// and more hold until the thread is woken.
TEST_P(FrameHold, EndsAtItsTime)
{
    // The limit of 200 seconds is well above the longest timed case, so a missing blue means that
    // the hold has no timed end, not that the run was cut short.
    const Rendered r = render(build({"RED.GIF", std::string(">DELAY ") + GetParam().delay, "BLUE.GIF"}), 200);
    EXPECT_EQ(first_time_of(r, 1, 1, blue), GetParam().blue_at);
    EXPECT_EQ(r.report.ended_at, GetParam().ended_at);
}

// 70 seconds are 70000 ms, more than the 65535 that 16 bits can hold. At 99 nothing is left to
// wait for, so play stops at once, at 0.
INSTANTIATE_TEST_SUITE_P(Holds, FrameHold,
                         testing::Values(HoldCase{"6.5", 650, 650}, HoldCase{"70", 7000, 7000},
                                         HoldCase{"98.5", 9850, 9850}, HoldCase{"99", -1, 0}));

TEST_F(Interpreter, ThreadNumberOutsideTheTableIsRefused)
{
    const Rendered r = render(build({"RED.GIF", ">EXIT 25", ">EXIT -1", ">DELAY 0.5", "BLUE.GIF"}));
    EXPECT_FALSE(r.report.card_ended);
    // The refused lines are skipped and the thread reads on, so blue comes after the 0.5 second
    // hold as usual.
    EXPECT_EQ(first_time_of(r, 1, 1, blue), 50);
    const auto m = messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), "Vorlin: Actor 25 is not an actor number (0 to 20)"), 1);
    EXPECT_EQ(std::count(m.begin(), m.end(), "Vorlin: Actor -1 is not an actor number (0 to 20)"), 1);
}

TEST_F(Interpreter, ClicksReachThePlayerAtTheirTime)
{
    const Rendered r = render(build({"RED.GIF", ">DELAY 3"}), 5, {{{4, 3}, 150}});
    const auto& clicks = shell::current_player().mouse_record;
    // One click is recorded as a press and a release, and the size is checked first because both
    // entries are read below.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].message, platform::msg::left_button_down);
    EXPECT_EQ(clicks[1].message, platform::msg::left_button_up);
    EXPECT_EQ(clicks[0].at, (platform::Point{4, 3}));
    EXPECT_EQ(clicks[0].hundredths, 150u);
    // The click at 150 does not shorten the hold, which runs its full 3 seconds.
    EXPECT_EQ(r.report.ended_at, 300u);
}

} // namespace
} // namespace scenario
