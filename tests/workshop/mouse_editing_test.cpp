// The mouse on the frame: what a press reaches, the move lines a drag
// writes (on the virtual clock), the marks on the stage and the region
// dragged for on click goto.

#include "editing_fixture.h"

#include "case_names.h"

#include "composer/undo_history.h"
#include "resources/identifiers.h"
#include "workshop/mouse_editing.h"

#include "platform/headless.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace cmd = resources::cmd;
namespace key = platform::mouse_flag;
using Lines = std::vector<std::string>;
using platform::Point;
using workshop::DragMode;

constexpr platform::Colour red = platform::rgb(255, 0, 0);
constexpr platform::Colour blue = platform::rgb(0, 0, 255);
constexpr platform::Colour green = platform::rgb(0, 255, 0);
constexpr platform::Colour black = platform::rgb(0, 0, 0);
constexpr platform::Colour white = platform::rgb(255, 255, 255);

// DOG (blue) and CAT (green), 40 x 40 pixels each, on a red 200 x 150 background.
const Lines definitions = {"",       ">actor DOG", "#DOG", ">pause 99", "A.BMP", ">repeat 9999", ">end DOG",
                           "",       ">actor CAT", "#CAT", ">pause 99", "B.BMP", ">repeat 9999", ">end CAT"};

Lines with_actors(const Lines& frames)
{
    Lines all = definitions;
    all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

// DOG at (10, 10): its centre is (30, 30), its rectangle 10..50.
const Lines dog_frame = {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1"};
// CAT at (40, 10) overlaps DOG from x 40 to 50; its centre is (60, 30).
const Lines dog_and_cat = {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">start 2 CAT at 40 10 0 0", ">delay 1"};

struct Mouse : EditingFixture {
    void SetUp() override
    {
        EditingFixture::SetUp();
        picture("BG.BMP", 200, 150, red);
        picture("A.BMP", 40, 40, blue);
        picture("B.BMP", 40, 40, green);
    }
    workshop::MouseEditing& mouse() { return commands.mouse; }
    void at_time(std::uint32_t hundredths) { headless.set_time_of_day(hundredths); }
    void press(Point p, unsigned keys = 0) { workshop::mouse_down(*w, p, key::left | keys); }
    void move(Point p, unsigned keys = 0) { workshop::mouse_move(*w, p, key::left | keys); }
    workshop::Outcome release(Point p, unsigned keys = 0) { return workshop::mouse_up(*w, p, keys); }
    void drag(Point from, Point to, unsigned keys = 0)
    {
        press(from, keys);
        move(to, keys);
        release(to, keys);
    }
    // The stage as the frame editor shows it, marks and all.
    platform::Surface shown()
    {
        const platform::Size size = player::stage_size(*player);
        platform::Surface s(size.width, size.height);
        player::compose_stage(*player, s, workshop::stage_marks(editor, mouse()));
        return s;
    }
};

// ---- What a press reaches ----

struct PressCase {
    const char* name;
    Lines frame;
    Point at;
    int selected;
    DragMode mode;
};
const PressCase press_cases[] = {
    {"14 right of the centre grabs it", dog_frame, {44, 30}, 1, DragMode::move},
    {"15 right of the centre only selects it", dog_frame, {45, 30}, 1, DragMode::none},
    {"15 below the centre outside it selects nothing", dog_frame, {30, 51}, 0, DragMode::none},
    {"4 from the corner zooms", dog_frame, {14, 14}, 1, DragMode::zoom},
    {"5 from the corner only selects", dog_frame, {15, 15}, 1, DragMode::none},
    {"the rectangle's edge is outside it", dog_frame, {10, 40}, 0, DragMode::none},
    {"inside two actors away from their marks: the higher", dog_and_cat, {45, 48}, 2, DragMode::none},
    {"near both centres: the first by number", dog_and_cat, {44, 30}, 1, DragMode::move},
    {"inside the first, near the second's centre: the second is grabbed", dog_and_cat, {48, 30}, 2, DragMode::move},
    {"an empty part of the stage clears the selection", dog_and_cat, {150, 120}, 0, DragMode::none},
};
struct MousePress : Mouse, ::testing::WithParamInterface<PressCase> {};

TEST_P(MousePress, SelectsOrGrabs)
{
    playlist(with_actors(GetParam().frame));
    show_frame(1);
    editor.selected_object = 2;
    press(GetParam().at);
    EXPECT_EQ(editor.selected_object, GetParam().selected);
    EXPECT_EQ(mouse().drag_mode, GetParam().mode);
    EXPECT_EQ(mouse().dragged_actor, GetParam().mode == DragMode::none ? 0 : GetParam().selected);
    // A press without a move changes nothing on the stage.
    EXPECT_EQ(pixel(30, 30), blue);
}
INSTANTIATE_TEST_SUITE_P(Press, MousePress, ::testing::ValuesIn(press_cases), test_support::CaseName{});

// ---- What the release of a plain drag writes ----

struct ReleaseCase {
    const char* name;
    Lines frames;
    int frame;
    Point from, to;
    Lines written;
};
const ReleaseCase release_cases[] = {
    {"the start line in the frame gets the new position",
     dog_frame, 1, {30, 30}, {50, 40},
     {"BG.BMP", ">start 1 DOG at 30 20 0 0", ">delay 1"}},
    {"a start line without a position gets one",
     {"BG.BMP", ">start 1 DOG", ">delay 1"}, 1, {20, 20}, {25, 22},
     {"BG.BMP", ">start 1 DOG at 5 2 0 0", ">delay 1"}},
    {"the corner dragged 10 up and left zooms by 20",
     dog_frame, 1, {10, 10}, {0, 0},
     {"BG.BMP", ">start 1 DOG at 10 10 20 20", ">delay 1"}},
    {"a plain move replaced keeps its next",
     {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">move 1 10 10 0 0 0 next loop #DOG", ">delay 1"},
     2, {30, 30}, {50, 40},
     {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">move 1 30 20 0 0 0 next loop #DOG", ">delay 1"}},
    {"a plain move replaced keeps its draw",
     {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">move 1 10 10 0 0 5 draw", ">delay 1"},
     2, {30, 30}, {31, 30},
     {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">move 1 11 10 0 0 0 draw", ">delay 1"}},
    {"another actor's move stays; a new move goes before the hold line",
     {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">start 2 CAT at 100 100 0 0", ">delay 1", "BG.BMP",
      ">move 2 90 90 0 0 0", ">delay 1"},
     2, {30, 30}, {40, 30},
     {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">start 2 CAT at 100 100 0 0", ">delay 1", "BG.BMP",
      ">move 2 90 90 0 0 0", ">move 1 20 10 0 0 0", ">delay 1"}},
};
struct MouseRelease : Mouse, ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MouseRelease, WritesOneLineThatOneUndoTakesBack)
{
    const ReleaseCase& c = GetParam();
    playlist(with_actors(c.frames));
    show_frame(c.frame);
    drag(c.from, c.to);
    EXPECT_EQ(lines(), with_actors(c.written));
    EXPECT_EQ(mouse().drag_mode, DragMode::none);
    ASSERT_TRUE(composer::undo(state));
    EXPECT_EQ(lines(), with_actors(c.frames));
}
INSTANTIATE_TEST_SUITE_P(Release, MouseRelease, ::testing::ValuesIn(release_cases), test_support::CaseName{});

TEST_F(Mouse, AMovedActorStandsWithItsCentreAtThePointer)
{
    playlist(with_actors(dog_frame));
    show_frame(1);
    // Grabbed 5 right of its centre: the centre keeps 5 pixels left of the pointer.
    press({35, 30});
    move({105, 80});
    EXPECT_EQ(pixel(100, 80), blue);
    EXPECT_EQ(pixel(79, 80), red);
    EXPECT_EQ(pixel(30, 30), red);
    release({105, 80});
    EXPECT_EQ(lines(), with_actors({"BG.BMP", ">start 1 DOG at 80 60 0 0", ">delay 1"}));
}

// ---- Recorded paths on the virtual clock ----

struct TimedPoint {
    std::uint32_t time;
    int x;
};
struct PathCase {
    const char* name;
    unsigned keys;
    // The press at the first (a path writes its first point there), the
    // release at the last.
    std::vector<TimedPoint> moves;
    Lines written;   // before the hold line
};
// DOG's centre starts at (30, 30); its X is the pointer's x - 20.
const PathCase path_cases[] = {
    {"Ctrl at constant speed: a line each 12 hundredths, the release rewrites the last",
     key::control,
     {{1000, 30}, {1004, 32}, {1008, 34}, {1012, 36}, {1016, 38}, {1020, 40}, {1024, 42}, {1028, 44}, {1032, 46},
      {1036, 48}, {1040, 50}, {1044, 52}, {1048, 54}},
     {">move 1 10 10 0 0 0", ">move 1 16 10 0 0 12", ">move 1 22 10 0 0 12", ">move 1 28 10 0 0 12",
      ">move 1 34 10 0 0 0"}},
    {"Ctrl: 11 hundredths apart is far enough, 10 is not",
     key::control,
     {{500, 30}, {500, 31}, {510, 32}, {511, 33}, {522, 34}, {530, 35}},
     {">move 1 10 10 0 0 0", ">move 1 13 10 0 0 11", ">move 1 15 10 0 0 0"}},
    {"a pause of over a second gives the next point no time",
     key::control,
     {{1000, 30}, {1001, 31}, {1030, 32}, {1200, 33}, {1215, 34}},
     {">move 1 10 10 0 0 0", ">move 1 12 10 0 0 30", ">move 1 13 10 0 0 0", ">move 1 14 10 0 0 0"}},
    {"the clock passing midnight gives the next point no time",
     key::control,
     {{8639990, 30}, {8639995, 31}, {3, 32}, {20, 33}, {40, 34}},
     {">move 1 10 10 0 0 0", ">move 1 12 10 0 0 0", ">move 1 13 10 0 0 17", ">move 1 14 10 0 0 0"}},
    {"Shift draws: a line each 2 hundredths with the draw ending",
     key::shift,
     {{1000, 30}, {1002, 31}, {1003, 32}, {1004, 33}, {1006, 34}},
     {">move 1 10 10 0 0 0 draw", ">move 1 11 10 0 0 2 draw", ">move 1 13 10 0 0 2 draw", ">move 1 14 10 0 0 0 draw"}},
    {"without a key the drag writes only at its release",
     0,
     {{100, 30}, {200, 31}, {300, 32}},
     {}},
};
struct MousePath : Mouse, ::testing::WithParamInterface<PathCase> {};

TEST_P(MousePath, WritesTimedPointsBeforeTheHoldLine)
{
    const PathCase& c = GetParam();
    // A frame after the start's, so that the points are move lines of their own.
    const Lines frames = {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">delay 1"};
    playlist(with_actors(frames));
    show_frame(2);
    editor.selected_object = 1;
    const std::size_t last = c.moves.size() - 1;
    at_time(c.moves[0].time);
    press({c.moves[0].x, 30}, c.keys);
    for (std::size_t i = 1; i <= last; ++i) {
        at_time(c.moves[i].time);
        move({c.moves[i].x, 30}, c.keys);
    }
    release({c.moves[last].x, 30}, c.keys);

    Lines expected = frames;
    expected.insert(expected.end() - 1, c.written.begin(), c.written.end());
    if (c.written.empty()) expected.insert(expected.end() - 1, ">move 1 " + std::to_string(c.moves[last].x - 20) + " 10 0 0 0");
    EXPECT_EQ(lines(), with_actors(expected));
    ASSERT_TRUE(composer::undo(state));
    EXPECT_EQ(lines(), with_actors(frames));
}
INSTANTIATE_TEST_SUITE_P(Path, MousePath, ::testing::ValuesIn(path_cases), test_support::CaseName{});

TEST_F(Mouse, AShiftDragBurnsAnUnbrokenTrailEvenWhenTheMouseJumps)
{
    playlist(with_actors(dog_frame));
    show_frame(1);
    editor.selected_object = 1;
    // One jump of 130 pixels, over three times the actor's width.
    press({30, 30}, key::shift);
    move({160, 30}, key::shift);
    for (int x = 10; x < 180; x += 5) EXPECT_EQ(pixel(x, 30), blue) << "x " << x;
    // Released without Shift: the actor stops drawing, its trail stays.
    release({160, 30});
    EXPECT_FALSE(player->actors.slot[1].flags & player::actor_flag::draw);
    EXPECT_EQ(pixel(60, 30), blue);
    EXPECT_EQ(pixel(60, 60), red);
}

// ---- Marks ----

struct MarksCase {
    const char* name;
    int selected;
    bool selected_draws;
    bool show_drawing;
    bool marks;
    bool outline;
};
const MarksCase marks_cases[] = {
    {"the selected actor outlined", 1, false, false, true, true},
    {"another selected: marks without the outline", 2, false, false, true, false},
    {"nothing selected", 0, false, false, true, false},
    {"none while the selected actor draws", 1, true, false, false, false},
    {"none while drawing is shown", 1, false, true, false, false},
};
struct MouseMarks : Mouse, ::testing::WithParamInterface<MarksCase> {};

TEST_P(MouseMarks, AreDrawnOverTheActors)
{
    const MarksCase& c = GetParam();
    playlist(with_actors({"BG.BMP", ">start 1 DOG at 10 10 0 0", ">start 2 CAT at 100 60 0 0", ">delay 1"}));
    show_frame(1);
    editor.selected_object = c.selected;
    editor.show_drawing = c.show_drawing;
    if (c.selected_draws) player->actors.slot[1].flags |= player::actor_flag::draw;
    const platform::Surface s = shown();
    const platform::Colour mark = c.marks ? black : blue;
    // DOG's cross through (30, 30), 15 each way, the end pixel left out.
    EXPECT_EQ(s.at(15, 30), mark);
    EXPECT_EQ(s.at(44, 30), mark);
    EXPECT_EQ(s.at(30, 15), mark);
    EXPECT_EQ(s.at(45, 30), blue);
    EXPECT_EQ(s.at(30, 46), blue);
    // Its corner mark at (10, 10).
    EXPECT_EQ(s.at(24, 10), mark);
    EXPECT_EQ(s.at(10, 24), mark);
    EXPECT_EQ(s.at(25, 10), c.outline ? black : blue);
    // The outline runs along the rectangle's right and bottom edges, outside the picture.
    EXPECT_EQ(s.at(50, 40), c.outline ? black : red);
    EXPECT_EQ(s.at(40, 50), c.outline ? black : red);
    // CAT's cross at (120, 80), never outlined while DOG is chosen.
    EXPECT_EQ(s.at(110, 80), c.marks ? black : green);
    EXPECT_EQ(s.at(140, 90), c.selected == 2 ? black : red);
    // The frame as played has none.
    EXPECT_EQ(pixel(15, 30), blue);
    EXPECT_EQ(pixel(50, 40), red);
}
INSTANTIATE_TEST_SUITE_P(Marks, MouseMarks, ::testing::ValuesIn(marks_cases), test_support::CaseName{});

// ---- The region of on click goto ----

TEST_F(Mouse, ADraggedRegionWritesItsClickLineAndLabelsTheTargetFrame)
{
    const Lines frames = {"BG.BMP", ">start 1 DOG at 10 10 0 0", ">delay 1", "BG.BMP", ">delay 1"};
    playlist(with_actors(frames));
    show_frame(1);
    editor.selected_object = 0;
    run(cmd::on_click_goto);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Define Clickable Region");
    EXPECT_EQ(lines(), with_actors(frames));

    // The press lies on DOG's centre mark: it starts the region and leaves DOG be.
    press({30, 30});
    EXPECT_EQ(mouse().drag_mode, DragMode::none);
    move({150, 100});
    // The region so far: a white box with a black outline over the stage.
    const platform::Surface s = shown();
    EXPECT_EQ(s.at(30, 85), black);
    EXPECT_EQ(s.at(150, 85), black);
    EXPECT_EQ(s.at(135, 85), white);
    EXPECT_EQ(s.at(160, 85), red);

    answer("2");
    EXPECT_EQ(release({160, 110}), workshop::Outcome::frame_on_screen);
    EXPECT_EQ(mouse().click_region_mode, workshop::RegionMode::off);
    EXPECT_EQ(lines(), with_actors({"BG.BMP", ">click 30 30 160 110 0 loop #2", ">start 1 DOG at 10 10 0 0", ">delay 1",
                                    "#2", "BG.BMP", ">delay 1"}));
    EXPECT_EQ(editor.frame_number, 1);
    // The region is gone from the stage.
    EXPECT_EQ(shown().at(135, 85), red);
}

TEST_F(Mouse, ARegionAnsweredBackwardAndRefusedWritesNothing)
{
    const Lines frames = {"BG.BMP", ">delay 1", "BG.BMP", ">delay 1"};
    playlist(with_actors(frames));
    show_frame(2);
    editor.selected_object = 0;
    run(cmd::on_click_goto);
    press({10, 10});
    answer("1");
    boxes.answer_next(platform::Answer::no);
    release({40, 40});
    EXPECT_EQ(boxes.boxes().back().text, "Backward click not recommended - override?");
    EXPECT_EQ(lines(), with_actors(frames));
    // The next press is an ordinary one.
    press({10, 10});
    EXPECT_EQ(mouse().click_region_mode, workshop::RegionMode::off);
}

} // namespace
