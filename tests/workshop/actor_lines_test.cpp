// Actor numbers, removing an actor, and the delays of web-card pictures,
// on the lines of the main list.

#include "workshop_fixture.h"

#include "workshop/actor_lines.h"
#include "workshop/frame_settings.h"

#include "platform/profile.h"

#include "composer/main_list.h"

#include <optional>

namespace {

using ActorLines = WorkshopFixture;

// One list of lines and the number free_actor_number must give for it; no value means that all of
// 1 to 20 are taken.
struct FreeNumberCase {
    std::vector<std::string> starts;
    std::optional<int> number;
};

TEST_F(ActorLines, FreeActorNumberIsTheLowestNoStartUses)
{
    // Takes 1 to 20 without a gap. 21 is not offered as the next number, so the last case expects
    // no value and the message box.
    std::vector<std::string> all;
    for (int n = 1; n <= 20; ++n) all.push_back(">start " + std::to_string(n) + " A");
    // In the third case >START 2 counts, since case does not matter, while 21, 0 and 300 are no
    // actor numbers and >startx is another word, so 3 is still free.
    const FreeNumberCase cases[] = {
        {{}, 1},
        {{">start 1 A", ">start 2 B", ">start 4 C"}, 3},
        {{">start 1 A", ">START 2 B", ">start 21 C", ">start 0 D", ">start 300 E", ">startx 3 F"}, 3},
        {{">start 2 A"}, 1},
        {all, std::nullopt},
    };
    for (const auto& c : cases) {
        playlist(c.starts);
        boxes.clear();
        EXPECT_EQ(workshop::free_actor_number(state), c.number) << c.starts.size();
        const std::vector<std::string> said =
            c.number ? std::vector<std::string>{} : std::vector<std::string>{"Vorlin: Too many actor starts"};
        EXPECT_EQ(boxes.lines(), said);
    }
}

const std::vector<std::string> two_actors = {
    "",       ">actor DOG", "#DOG", ">pause 99", "P1.BMP", ">repeat 9999", ">end DOG",   // 0-6
    "",       ">actor CAT", "#CAT", ">pause 99", "C1.BMP", ">repeat 9999", ">end CAT",   // 7-13
    "BG.BMP", ">start 1 DOG", ">start 2 CAT", ">move 1 5 5 0 0 0", ">move 2 5 5 0 0 0", ">delay 1",   // 14-19
    "BG.BMP", ">move 1 6 6 0 0 0", ">move 11 6 6 0 0 0", ">delay 1",                        // 20-23
};

TEST_F(ActorLines, RemoveActorDeletesItsLaterMovesAndItsDefinition)
{
    playlist(two_actors);
    editor.current_frame = 15;   // the start line of DOG
    workshop::remove_actor(state, editor, "1 DOG");
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "",       ">actor CAT", "#CAT", ">pause 99", "C1.BMP", ">repeat 9999", ">end CAT",
                           "BG.BMP", ">start 1 DOG", ">start 2 CAT", ">move 2 5 5 0 0 0", ">delay 1",
                           "BG.BMP", ">move 11 6 6 0 0 0", ">delay 1",
                       }));
    // The seven lines of the definition stood above the start line, so current_frame follows it
    // from 15 to 8.
    EXPECT_EQ(editor.current_frame, 8);
    EXPECT_EQ(composer::line_text(state, editor.current_frame), ">start 1 DOG");
}

// Another start line still naming the actor keeps its definition, so the
// card still builds.
TEST_F(ActorLines, RemoveActorKeepsTheDefinitionWhileAnotherStartNamesIt)
{
    std::vector<std::string> l = two_actors;
    l.insert(l.begin() + 21, ">start 3 DOG");   // frame 2 starts a second DOG
    playlist(l);
    editor.current_frame = 15;
    workshop::remove_actor(state, editor, "1 DOG");
    std::vector<std::string> expected = l;
    // The insertion at 21 pushed this move down to 22. The higher index is erased first, so that
    // 17 still names the other move.
    expected.erase(expected.begin() + 22);   // ">move 1 6 6 0 0 0"
    expected.erase(expected.begin() + 17);   // ">move 1 5 5 0 0 0"
    EXPECT_EQ(lines(), expected);
    // Both deleted lines lie below the start line, so its index does not change.
    EXPECT_EQ(editor.current_frame, 15);
}

TEST_F(ActorLines, RemoveActorOfNoDefinitionDeletesOnlyMoves)
{
    playlist({"BG.BMP", ">start 1 BAT", ">move 1 1 1 0 0 0", ">delay 1"});
    editor.current_frame = 1;
    workshop::remove_actor(state, editor, "1 BAT");
    EXPECT_EQ(lines(), (std::vector<std::string>{"BG.BMP", ">start 1 BAT", ">delay 1"}));
    EXPECT_EQ(editor.current_frame, 1);
}

TEST_F(ActorLines, RemoveActorOfAnOpenBlockKeepsTheTerminator)
{
    playlist({"", ">actor DOG", "P1.BMP", "BG.BMP", ">start 1 DOG"});
    editor.current_frame = 4;
    workshop::remove_actor(state, editor, "1 DOG");
    // Everything down to the list's end went, the start line too.
    EXPECT_EQ(composer::all_lines(state), (std::vector<std::string>{""}));
    EXPECT_EQ(editor.current_frame, -1);
}

TEST_F(ActorLines, GifFrameDelayIsTheNextHoldStartOrMove)
{
    playlist({"BG.BMP", ">delay 2", ">delay 1.5", ">delay 1.25", ">text 0 \"x\"", ">start 1 DOG", ">move 1 0 0 0 0 40",
              ">move 1 0 0 0 0 0", ">move 1 0 0 0 0 -5", "#end"});
    struct Case {
        int index;
        int hundredths;
    };
    const Case cases[] = {{0, 200}, {1, 150}, {2, 125}, {3, 1}, {5, 40}, {6, 1}, {7, 1}, {8, 0}, {20, 0}};
    for (const auto& c : cases) EXPECT_EQ(workshop::gif_frame_delay(state, c.index), c.hundredths) << c.index;
}

TEST_F(ActorLines, FrameSettingsAreReadWithTheirDefaults)
{
    struct Case {
        const char* last_hold;   // null: empty
        const char* no_sound;
        std::string hold;
        int silenced;
    };
    // The line holds 18 characters: the default fills it exactly, and the third case loses its
    // last three.
    const Case cases[] = {
        {nullptr, nullptr, ">delay 999 seconds", 0},
        {">delay 5", "8", ">delay 5", workshop::no_sound_on},
        {">delay 1234.5 seconds", "0", ">delay 1234.5 seco", 0},   // cut to what the line can hold
    };
    for (const auto& c : cases) {
        // Both entries are written in each case, so that a value left by an earlier case cannot
        // decide the result.
        platform::write_profile_string("Mirawen", "LastHold", c.last_hold ? c.last_hold : "");
        platform::write_profile_string("Mirawen", "NoSound", c.no_sound ? c.no_sound : "");
        workshop::FrameEditor fresh;
        workshop::read_frame_settings(fresh);
        EXPECT_EQ(fresh.last_hold, c.hold);
        EXPECT_EQ(fresh.no_sound, c.silenced);
    }
}

} // namespace
