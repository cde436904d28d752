// Undo and redo of the main list's changes.
#include "composer_fixture.h"

#include "composer/command_table.h"

using Lines = std::vector<std::string>;

namespace {

using Undo = ComposerFixture;

// The tests change the main list, keep copies of its lines and check that undo and redo lead back
// to exactly those copies. An UndoStep joins all changes made while it lives into one step; a
// change made outside one is a step of its own, and run_command makes one step of a whole handler.
// A new change drops the steps that could be redone, and loading a list drops the whole history.
TEST_F(Undo, WalksBackAndForthOverTenMixedEdits)
{
    playlist({"A.GIF", "B.GIF"});
    auto& s = state;
    // Each edit is one command's worth of list changes.
    const std::vector<std::function<void()>> edits = {
        [&] { s.insertion_index = -1; composer::insert_line(state, ">delay 1 seconds"); },
        [&] { composer::delete_line(state, 0); },
        [&] { s.insertion_index = 0; composer::insert_line(state, ">colors P.GIF"); },
        [&] { composer::UndoStep step(state); composer::delete_line(state, 1); s.insertion_index = 1; composer::insert_line(state, "B2.GIF"); },
        [&] { composer::select_line(state, 1); s.insertion_index = -1; composer::insert_line(state, "#B2.GIF"); composer::insert_line(state, ">loop #B2.GIF"); },
        [&] { composer::replace_all_lines(state, {">colors P.GIF", "CONVERTED", ""}); },
        [&] { s.insertion_index = -1; composer::insert_line(state, "C.WAV"); },
        [&] { composer::delete_line(state, composer::line_count(state) - 1); },
        [&] { s.insertion_index = 99; composer::insert_line(state, ""); },
        [&] { s.insertion_index = 1; composer::insert_line(state, "; note"); },
    };
    // The first copy is the list before any edit, so states[i] is the list after i edits and there
    // are eleven copies for ten edits.
    std::vector<Lines> states = {composer::all_lines(state)};
    for (const auto& edit : edits) {
        {
            // The step ends with this block, before the copy is taken. The fourth edit opens an
            // UndoStep of its own inside this one, and the two still count as a single step.
            composer::UndoStep step(state);
            edit();
        }
        states.push_back(composer::all_lines(state));
    }
    // Every state differs from the one before, so each step is visible.
    for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << i;

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(composer::can_undo(state));
        ASSERT_TRUE(composer::undo(state));
        EXPECT_EQ(composer::all_lines(state), states[i - 1]) << "undo to " << i - 1;
    }
    // All ten steps are used up, so one more undo reports false.
    EXPECT_FALSE(composer::undo(state));
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(composer::redo(state));
        EXPECT_EQ(composer::all_lines(state), states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(composer::redo(state));
    // Halfway back, then forward two, then back one.
    for (int i = 0; i < 5; ++i) composer::undo(state);
    // From state 10, five undos lead to 5, two redos to 7 and one undo to 6.
    EXPECT_EQ(composer::all_lines(state), states[5]);
    composer::redo(state);
    composer::redo(state);
    EXPECT_EQ(composer::all_lines(state), states[7]);
    composer::undo(state);
    EXPECT_EQ(composer::all_lines(state), states[6]);
    // Undoing does not mark the card as saved again.
    EXPECT_FALSE(state.card_saved);
}

TEST_F(Undo, ANewChangeDropsWhatCouldBeRedoneAndLoadingForgets)
{
    playlist({"A"});
    composer::insert_line(state, "B");
    composer::insert_line(state, "C");
    // The two inserts were separate steps, so this takes back only "C" and leaves it to be redone.
    composer::undo(state);
    EXPECT_TRUE(composer::can_redo(state));
    // A new change after an undo starts another course: "C" can no longer come back, and "D"
    // stands in its place.
    composer::insert_line(state, "D");
    EXPECT_FALSE(composer::can_redo(state));
    EXPECT_EQ(composer::all_lines(state), (Lines{"A", "B", "D", ""}));
    composer::load_lines(state, {"X", ""});
    EXPECT_FALSE(composer::can_undo(state));
    // With no history left, undo reports false and leaves the loaded lines as they are.
    EXPECT_FALSE(composer::undo(state));
    EXPECT_EQ(composer::all_lines(state), (Lines{"X", ""}));
}

TEST_F(Undo, ACommandIsOneStep)
{
    playlist({"A"});
    // The handler works on the state it is handed.
    composer::set_command(state, 9999, [](composer::ComposerState& s, unsigned) {
        composer::insert_line(s, "1");
        composer::insert_line(s, "2");
        // The list is A, 1, 2 at this point, so index 0 removes "A" and leaves 1 and 2.
        composer::delete_line(s, 0);
    });
    EXPECT_TRUE(composer::run_command(state, 9999, 0));
    EXPECT_EQ(composer::all_lines(state), (Lines{"1", "2", ""}));
    // One undo takes back all three changes of the handler, and nothing is left to undo after it.
    composer::undo(state);
    EXPECT_EQ(composer::all_lines(state), (Lines{"A", ""}));
    EXPECT_FALSE(composer::can_undo(state));
    EXPECT_FALSE(composer::run_command(state, 9998, 0));
}

} // namespace
