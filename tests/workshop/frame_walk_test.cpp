// The frame walk on lists of lines: where frames begin and end, what the
// replay leaves on the stage (checked on its pixels), the missing-hold
// question and the menu counters.

#include "workshop_fixture.h"

#include "composer/main_list.h"

#include "workshop/frame_walk.h"

#include "player/stage.h"

#include "resources/main_window.h"

#include "media.h"

#include "platform/audio.h"
#include "platform/media.h"
#include "platform/menu.h"
#include "platform/profile.h"

#include <optional>

using workshop::WalkMode;

namespace {

constexpr platform::Colour red = platform::rgb(255, 0, 0);
constexpr platform::Colour blue = platform::rgb(0, 0, 255);
constexpr platform::Colour green = platform::rgb(0, 255, 0);
constexpr platform::Colour yellow = platform::rgb(255, 255, 0);
constexpr platform::Colour cyan = platform::rgb(0, 255, 255);

// An actor DOG of three poses (blue, green, yellow) and a second group
// #RUN of one (cyan); lines 0 to 11.
const std::vector<std::string> dog = {
    "",         ">actor DOG", "#DOG", ">pause 99",    "P1.BMP", "P2.BMP", "P3.BMP", ">repeat 9999",
    "#RUN",     ">pause 99",  "Q1.BMP", ">repeat 9999", ">end DOG",
};

std::vector<std::string> with_dog(std::vector<std::string> frames)
{
    std::vector<std::string> all = dog;
    all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

struct FrameWalk : WorkshopFixture {
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        picture("BG.BMP", 40, 30, red);
        picture("BG2.BMP", 40, 30, cyan);
        picture("P1.BMP", 4, 4, blue);
        picture("P2.BMP", 4, 4, green);
        picture("P3.BMP", 4, 4, yellow);
        picture("Q1.BMP", 4, 4, cyan);
    }

    platform::Colour pixel(int x, int y)
    {
        const platform::Surface s = composed();
        if (s.empty() || x >= s.width() || y >= s.height()) return 0xFFFFFFFF;
        return s.at(x, y);
    }

    int first_frame() { return editor.current_frame = workshop::walk_frames(*stage, -1, WalkMode::step); }
    int next_frame() { return editor.current_frame = workshop::walk_frames(*stage, editor.current_frame, WalkMode::step); }
};

TEST_F(FrameWalk, FirstLineOpeningADefinitionStartsOnTheFirstFrameAfterIt)
{
    playlist({">actor DOG", "#DOG", ">pause 99", "P1.BMP", ">repeat 9999", ">end DOG", "BG.BMP", ">delay 2"});
    EXPECT_EQ(first_frame(), 6);
    EXPECT_EQ(editor.frame_number, 1);
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(composed().width(), 40);
}

TEST_F(FrameWalk, UnclosedDefinitionShowsNothing)
{
    playlist({"BG.BMP", ">delay 1", ">actor DOG", "P1.BMP"});
    // The first frame is found, but its scan runs into the open block.
    EXPECT_EQ(workshop::walk_frames(*stage, -1, WalkMode::step), 0);
    EXPECT_EQ(workshop::walk_frames(*stage, 0, WalkMode::step), 0);
    EXPECT_EQ(workshop::walk_frames(*stage, 0, WalkMode::show), 0);
    EXPECT_EQ(workshop::walk_frames(*stage, 0, WalkMode::release), 0);
    EXPECT_FALSE(player->actors.slot[0].shows_picture());
}

TEST_F(FrameWalk, StepOnTheLastFrameChangesNothing)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG2.BMP", ">move 1 20 5 0 0 0 next", ">delay 1"}));
    first_frame();
    EXPECT_EQ(next_frame(), 16);
    EXPECT_EQ(next_frame(), 16);
    EXPECT_EQ(editor.frame_number, 2);
    EXPECT_EQ(player->actors.slot[1].x, 20);
    EXPECT_EQ(pixel(0, 0), cyan);
    EXPECT_EQ(pixel(21, 6), green);
}

// Start shows the first pose; each "next" the following one, ">repeat"
// wrapping to the first; "next loop #RUN" the first pose after #RUN.
TEST_F(FrameWalk, PosesFollowNextAndLoop)
{
    playlist(with_dog({
        "BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1",
        "BG.BMP", ">move 1 10 10 0 0 0 next", ">delay 1",
        "BG.BMP", ">move 1 10 10 0 0 0 next", ">delay 1",
        "BG.BMP", ">move 1 10 10 0 0 0 next", ">delay 1",
        "BG.BMP", ">move 1 10 10 0 0 0 next", ">delay 1",
        "BG.BMP", ">move 1 10 10 0 0 0 next loop #RUN", ">delay 1",
        "BG.BMP", ">move 1 10 10 0 0 0", ">delay 1",
    }));
    const platform::Colour expected[] = {blue, green, yellow, blue, green, cyan, cyan};
    first_frame();
    for (int frame = 1; frame <= 7; ++frame) {
        EXPECT_EQ(editor.frame_number, frame);
        EXPECT_EQ(pixel(11, 11), expected[frame - 1]) << "frame " << frame;
        EXPECT_EQ(pixel(9, 9), red) << "frame " << frame;
        next_frame();
    }
}

TEST_F(FrameWalk, MovesShiftTheActorAndItsRectangle)
{
    playlist(with_dog({"BG.BMP", ">start 2 DOG at 1 2 0 0", ">move 2 30 20 0 0 50", ">delay 1"}));
    first_frame();
    const auto& a = player->actors.slot[2];
    EXPECT_EQ(player->actors.highest, 2);
    EXPECT_EQ((std::vector<int>{a.x, a.y, a.left, a.top, a.right, a.bottom}), (std::vector<int>{30, 20, 30, 20, 34, 24}));
    EXPECT_EQ(pixel(31, 21), blue);
    EXPECT_EQ(pixel(2, 3), red);
}

// Words inside names are not options: an actor called CAT is not placed
// "at" anything, a label #drawings makes no drawing actor.
TEST_F(FrameWalk, OptionsAreWholeWords)
{
    playlist({">actor cat", "#cat", ">pause 99", "P1.BMP", ">repeat 9999", "#drawings", ">pause 99",
              "P2.BMP", ">repeat 9999", ">end cat", "BG.BMP", ">start 1 cat", ">move 1 5 5 0 0 0 next loop #drawings", ">delay 1"});
    first_frame();
    const auto& a = player->actors.slot[1];
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.flags & player::actor_flag::draw, 0);
    EXPECT_EQ(pixel(6, 6), green);
}

TEST_F(FrameWalk, StartsOutsideOneToTwentyAreIgnored)
{
    playlist(with_dog({"BG.BMP", ">start 21 DOG at 5 5 0 0", ">start 0 DOG at 5 5 0 0", ">delay 1"}));
    first_frame();
    EXPECT_EQ(player->actors.highest, 0);
    EXPECT_EQ(pixel(6, 6), red);
}

TEST_F(FrameWalk, ClearallRemovesEarlierActorsAndMessages)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">clearall", ">delay 1"}));
    first_frame();
    EXPECT_EQ(pixel(11, 11), blue);
    next_frame();
    EXPECT_EQ(player->actors.highest, 0);
    EXPECT_EQ(pixel(11, 11), red);
}

// The frame's end is its last hold line: the replay covers what lies
// before it, the selection and the counters name it.
TEST_F(FrameWalk, TwoHoldLinesEndTheFrameAtTheSecond)
{
    const platform::Menu menu = platform::load_menu(resources::vmenu());
    stage->menu = menu;
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 1 1 0 0", ">delay 1", ">move 1 20 5 0 0 0", ">delay 3", "BG2.BMP"}));
    first_frame();
    EXPECT_EQ(editor.frame_end, 17);
    EXPECT_EQ(composer::get_selection(state), 17);
    EXPECT_EQ(pixel(21, 6), blue);
    auto text_of = [&](int id) -> std::optional<std::string> {
        for (const auto& e : platform::menu_entries(menu))
            if (e.id == id) return e.text;
        return std::nullopt;
    };
    EXPECT_EQ(text_of(411), "1");
    EXPECT_EQ(text_of(410), "3sec");
    platform::destroy_menu(menu);
}

struct MissingHoldCase {
    const char* name;
    std::optional<std::string> answer;   // none: Cancel
    std::vector<std::string> lines;      // the list afterwards
    std::string last_hold;
};

struct MissingHold : FrameWalk, ::testing::WithParamInterface<MissingHoldCase> {};

TEST_P(MissingHold, IsAskedForAFrameShownAfterAnother)
{
    const auto& c = GetParam();
    playlist({"BG.BMP", ">delay 1", "BG2.BMP", ">text 0 at 1 1 size 10 color 0 0 0 \"hi\""});
    first_frame();
    if (c.answer) answer(*c.answer); else cancel_input();
    next_frame();
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_EQ(inputs()[0].caption, "Vorlin");
    EXPECT_EQ(inputs()[0].prompt, "Frame 2(?) missing delay before: ");
    EXPECT_EQ(inputs()[0].preset, "999 seconds");
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(editor.last_hold, c.last_hold);
    EXPECT_EQ(platform::get_profile_string("Mirawen", "LastHold", ""), c.last_hold == ">delay 999 seconds" ? "" : c.last_hold);
    EXPECT_EQ(editor.frame_number, 2);
    EXPECT_EQ(pixel(0, 0), cyan);
}

const std::vector<std::string> unchanged = {"BG.BMP", ">delay 1", "BG2.BMP", ">text 0 at 1 1 size 10 color 0 0 0 \"hi\""};
std::vector<std::string> plus(std::vector<std::string> l, const std::string& more)
{
    l.push_back(more);
    return l;
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingHold,
                         ::testing::Values(MissingHoldCase{"cancel", std::nullopt, unchanged, ">delay 999 seconds"},
                                           MissingHoldCase{"ok", "2.5", plus(unchanged, ">delay 2.5"), ">delay 2.5"},
                                           MissingHoldCase{"too_long", "1 2 3 4 5 6 7 8 9 10", unchanged, ">delay 999 seconds"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(FrameWalk, TooLongAHoldIsRefusedWithAMessage)
{
    playlist({"BG.BMP", ">delay 1", "BG2.BMP"});
    first_frame();
    answer("123456789012");
    next_frame();
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"Vorlin: Hold time too long, not kept: >delay 123456789012"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"BG.BMP", ">delay 1", "BG2.BMP"}));
}

// A frame without a hold line with nothing counted before it (the first
// frame shown, or one reached by go_to_frame) asks nothing and shows its
// background and actors as it stands.
TEST_F(FrameWalk, FrameWithoutHoldShownFirstStandsAsItIs)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0"}));
    first_frame();
    EXPECT_TRUE(inputs().empty());
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(pixel(11, 11), blue);
    workshop::go_to_frame(*stage, 1);
    EXPECT_TRUE(inputs().empty());
    EXPECT_EQ(pixel(11, 11), blue);
}

TEST_F(FrameWalk, GoToFrameStopsAtTheLastFrame)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG2.BMP", ">move 1 10 10 0 0 0 next", ">delay 1",
                       "BG.BMP", ">delay 1"}));
    struct Case {
        int n;
        int frame;
        int line;
        platform::Colour actor;
    };
    const Case cases[] = {{1, 1, 13, blue}, {2, 2, 16, green}, {3, 3, 19, green}, {9, 3, 19, green}, {0, 1, 13, blue}};
    for (const auto& c : cases) {
        workshop::go_to_frame(*stage, c.n);
        EXPECT_EQ(editor.frame_number, c.frame) << c.n;
        EXPECT_EQ(editor.current_frame, c.line) << c.n;
        EXPECT_EQ(pixel(11, 11), c.actor) << c.n;
    }
}

TEST_F(FrameWalk, PreviousFrameGoesBackOneFrame)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG2.BMP", ">move 1 10 10 0 0 0 next", ">delay 1"}));
    struct Case {
        int from;
        int result;
        int frame;
        platform::Colour background;
    };
    const Case cases[] = {{16, 13, 1, red}, {13, 13, 1, red}, {19, 16, 2, cyan}};
    for (const auto& c : cases) {
        EXPECT_EQ(workshop::previous_frame(*stage, c.from), c.result) << c.from;
        EXPECT_EQ(editor.frame_number, c.frame) << c.from;
        EXPECT_EQ(pixel(0, 0), c.background) << c.from;
    }
}

TEST_F(FrameWalk, ReleaseFreesTheFramesMessages)
{
    playlist({"BG.BMP", ">text 3 at 1 1 size 10 color 0 0 0 \"hi\"", ">delay 1"});
    first_frame();
    EXPECT_EQ(player->text_slots.slot[3].text, "hi");
    EXPECT_EQ(workshop::walk_frames(*stage, 0, WalkMode::release), 4);   // past the terminator
    EXPECT_EQ(player->text_slots.slot[3].text, "");
}

// Only what stands on the stage at the end is decoded, and a picture
// decoded for one frame serves the next while its file stays the same.
TEST_F(FrameWalk, ShowingAFrameDecodesOnlyWhatEndsOnScreen)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">move 1 10 10 0 0 0 next", ">move 1 10 10 0 0 0 next",
                       ">delay 1", "BG2.BMP", ">delay 1", "BG2.BMP", ">delay 1"}));
    first_frame();
    EXPECT_EQ(editor.pictures.decode_count, 2u);   // BG and P3, not P1 or P2
    EXPECT_EQ(pixel(11, 11), yellow);
    next_frame();
    EXPECT_EQ(editor.pictures.decode_count, 3u);   // BG2; P3 kept
    next_frame();
    EXPECT_EQ(editor.pictures.decode_count, 3u);
    EXPECT_EQ(pixel(11, 11), yellow);
    picture("BG2.BMP", 44, 30, green);   // a file changed on disk is read again
    workshop::previous_frame(*stage, editor.current_frame + 1);
    EXPECT_EQ(editor.pictures.decode_count, 4u);
    EXPECT_EQ(pixel(0, 0), green);
}

// A kept picture comes back from the stage only as it was shown: not when
// another picture took its slot, nor a background a drawing actor drew into.
TEST_F(FrameWalk, KeptPicturesComeBackOnlyUntouched)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">move 1 10 10 0 0 0 draw", ">delay 1",
                       "BG.BMP", ">move 1 20 10 0 0 0", ">delay 1", "BG.BMP", ">delay 1"}));
    first_frame();
    EXPECT_EQ(pixel(11, 11), blue);
    next_frame();   // the trail of frame 1 is in its background: decoded again
    EXPECT_EQ(pixel(11, 11), red);
    EXPECT_EQ(pixel(21, 11), blue);
    EXPECT_EQ(editor.pictures.decode_count, 3u);
    player::place_actor_file(*player, 0, "BG2.BMP", 0, 0, 0, 0);   // someone else's picture in slot 0
    next_frame();
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(editor.pictures.decode_count, 4u);
    workshop::previous_frame(*stage, editor.current_frame);   // nothing changed: nothing decoded
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(editor.pictures.decode_count, 4u);
}

// Going to a frame steps over the frames before it without decoding them.
TEST_F(FrameWalk, GoToFrameDecodesOnlyTheFrameReached)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG2.BMP", ">move 1 10 10 0 0 0 next", ">delay 1",
                       "BG2.BMP", ">move 1 10 10 0 0 0 next", ">delay 1"}));
    workshop::go_to_frame(*stage, 3);
    EXPECT_EQ(editor.frame_number, 3);
    EXPECT_EQ(editor.pictures.decode_count, 2u);   // BG2 and P3
    EXPECT_EQ(pixel(0, 0), cyan);
    EXPECT_EQ(pixel(11, 11), yellow);
}

struct SoundCase {
    const char* name;
    bool play_frame_sounds;
    int no_sound;
    std::vector<std::string> sounds;
    std::vector<std::string> media;
};

struct FrameSounds : FrameWalk, ::testing::WithParamInterface<SoundCase> {};

// The frame's sounds and music play when it is shown with play_frame_sounds
// set, unless NoSound silences the workshop; names of no file play nothing.
TEST_P(FrameSounds, PlayWhenAskedAndNotSilenced)
{
    const auto& c = GetParam();
    media::write_file("HI.WAV", media::wav({.channels = 1, .rate = 22050, .bits = 16}, std::string(4, '\0')));
    media::write_file("TUNE.MID", "MThd");
    const platform::SoundRecorder sounds;
    platform::MediaRecorder music;
    playlist({"BG.BMP", "HI.WAV", "TUNE.MID", "GONE.WAV", ">delay 1"});
    editor.play_frame_sounds = c.play_frame_sounds;
    editor.no_sound = c.no_sound;
    first_frame();
    std::vector<std::string> played;
    for (const auto& call : sounds.calls()) played.push_back(call.path + (call.asynchronous ? " async" : ""));
    EXPECT_EQ(played, c.sounds);
    EXPECT_EQ(music.commands(), c.media);
}

INSTANTIATE_TEST_SUITE_P(Settings, FrameSounds,
                         ::testing::Values(SoundCase{"played", true, 0, {"HI.WAV async"}, {"play TUNE.MID"}},
                                           SoundCase{"not_asked", false, 0, {}, {}},
                                           SoundCase{"no_sound", true, workshop::no_sound_on, {}, {}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The web mode hands the sink every picture the frames would show, in
// list order, with where it goes, the line giving its delay and the draw flag.
struct RecordingSink : workshop::WebSink {
    std::vector<std::string> seen;
    int stop_after = -1;
    bool picture(const workshop::WebPicture& p) override
    {
        seen.push_back(p.path + " " + std::to_string(p.left) + "," + std::to_string(p.top) + " @" + std::to_string(p.line) +
                       (p.draw ? " draw" : "") + (p.kind == workshop::WebPictureKind::background ? " bg" : " a" + std::to_string(p.actor)));
        return stop_after < 0 || static_cast<int>(seen.size()) < stop_after;
    }
    void simultaneous(int index) override { seen.push_back("simultaneous @" + std::to_string(index)); }
};

TEST_F(FrameWalk, WebModeHandsEveryPictureToTheSink)
{
    playlist(with_dog({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1",                  // 13-15
                       "BG2.BMP", ">simultaneous", ">move 1 20 5 0 0 30 next", ">move 1 25 5 0 0 30 draw",
                       ">delay 1"}));                                                   // 16-20
    RecordingSink sink;
    stage->web = &sink;
    EXPECT_EQ(workshop::walk_frames(*stage, -1, WalkMode::web), -1);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"BG.BMP 0,0 @13 bg", "P1.BMP 10,10 @14 a1", "BG2.BMP 0,0 @16 bg",
                                                   "simultaneous @17", "P2.BMP 20,5 @18 a1", "P2.BMP 25,5 @19 draw a1"}));
    EXPECT_EQ(editor.pictures.decode_count, 0u);

    RecordingSink stopping;
    stopping.stop_after = 2;
    stage->web = &stopping;
    workshop::walk_frames(*stage, -1, WalkMode::web);
    EXPECT_EQ(stopping.seen.size(), 2u);
}

} // namespace
