// Undo and redo of the main list's changes.
#include "composer_fixture.h"

#include "composer/command_table.h"

using Lines = std::vector<std::string>;

namespace {

using Undo = ComposerFixture;

// Takes a copy of the list after each edit and uses the copies as the expected result of every
// undo and redo. states[0] is the list before any edit and states[i] the list after i edits, so
// ten edits give eleven states.
TEST_F(Undo, WalksBackAndForthOverTenMixedEdits)
{
    playlist({"A.GIF", "B.GIF"});
    auto& s = composer::composer_state();
    // Each edit is one command's worth of list changes.
    const std::vector<std::function<void()>> edits = {
        [&] { s.insertion_index = -1; composer::insert_line(">delay 1 seconds"); },
        [&] { composer::delete_line(0); },
        [&] { s.insertion_index = 0; composer::insert_line(">colors P.GIF"); },
        [&] { composer::UndoStep step; composer::delete_line(1); s.insertion_index = 1; composer::insert_line("B2.GIF"); },
        [&] { composer::select_line(1); s.insertion_index = -1; composer::insert_line("#B2.GIF"); composer::insert_line(">loop #B2.GIF"); },
        [&] { composer::replace_all_lines({">colors P.GIF", "CONVERTED", ""}); },
        [&] { s.insertion_index = -1; composer::insert_line("C.WAV"); },
        [&] { composer::delete_line(composer::line_count() - 1); },
        [&] { s.insertion_index = 99; composer::insert_line(""); },
        [&] { s.insertion_index = 1; composer::insert_line("; note"); },
    };
    std::vector<Lines> states = {composer::all_lines()};
    for (const auto& edit : edits) {
        {
            // Everything changed while this object lives becomes one step. The inner block ends it
            // before the state is copied. The fourth edit opens an UndoStep of its own inside this
            // one, and it must join the outer step rather than add another.
            composer::UndoStep step;
            edit();
        }
        states.push_back(composer::all_lines());
    }
    // Every state differs from the one before, so each step is visible.
    for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << i;

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(composer::can_undo());
        ASSERT_TRUE(composer::undo());
        EXPECT_EQ(composer::all_lines(), states[i - 1]) << "undo to " << i - 1;
    }
    // Ten undos have used up the history, so edits with two or three list changes did not leave
    // extra steps behind.
    EXPECT_FALSE(composer::undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(composer::redo());
        EXPECT_EQ(composer::all_lines(), states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(composer::redo());
    // Halfway back, then forward two, then back one.
    for (int i = 0; i < 5; ++i) composer::undo();
    // Five back from states[10] is states[5]; two redos lead to 7 and one undo to 6.
    EXPECT_EQ(composer::all_lines(), states[5]);
    composer::redo();
    composer::redo();
    EXPECT_EQ(composer::all_lines(), states[7]);
    composer::undo();
    EXPECT_EQ(composer::all_lines(), states[6]);
    EXPECT_FALSE(composer::composer_state().card_saved);
}

TEST_F(Undo, ANewChangeDropsWhatCouldBeRedoneAndLoadingForgets)
{
    playlist({"A"});
    // With no UndoStep around them, each insert is a step of its own, so the undo below takes away
    // only "C".
    composer::insert_line("B");
    composer::insert_line("C");
    composer::undo();
    EXPECT_TRUE(composer::can_redo());
    composer::insert_line("D");
    EXPECT_FALSE(composer::can_redo());
    EXPECT_EQ(composer::all_lines(), (Lines{"A", "B", "D", ""}));
    // Loading replaces the list without becoming a step and empties the history; otherwise an undo
    // could bring lines of the former playlist into the new one.
    composer::load_lines({"X", ""});
    EXPECT_FALSE(composer::can_undo());
    EXPECT_FALSE(composer::undo());
    EXPECT_EQ(composer::all_lines(), (Lines{"X", ""}));
}

// run_command gathers what the handler does into one step. The list goes from A to A, 1, 2 and
// then loses index 0, leaving 1, 2; a single undo brings A back.
TEST_F(Undo, ACommandIsOneStep)
{
    playlist({"A"});
    composer::set_command(9999, [](unsigned) {
        composer::insert_line("1");
        composer::insert_line("2");
        composer::delete_line(0);
    });
    EXPECT_TRUE(composer::run_command(9999, 0));
    EXPECT_EQ(composer::all_lines(), (Lines{"1", "2", ""}));
    composer::undo();
    EXPECT_EQ(composer::all_lines(), (Lines{"A", ""}));
    EXPECT_FALSE(composer::can_undo());
    // No handler was set for 9998, so the call reports false.
    EXPECT_FALSE(composer::run_command(9998, 0));
}

} // namespace
