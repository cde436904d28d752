#include "player/player.h"

#include "codecs/shared_tables.h"
#include "player/event_queue.h"
#include "player/thread_table.h"

#include "player_fixture.h"
#include "program_tables_fixture.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// State a card leaves behind must be gone after one reset: the player's in
// the new player the slot makes, the codecs' in their tables.
TEST(ProgramTables, ResetClearsWhatAPlayedCardLeft)
{
    test_support::TestStage stage;
    PlayerSlot slot(stage);
    test_support::reset_shared_tables();
    Player& before = slot.player();
    before.threads.position[3] = 1234;
    before.events.slot[0] = {4, 500};
    before.variables.set("COUNT", 7);
    before.state.files.add(40, "WAV");
    before.state.images.add(120);
    before.state.files.set_directory("/somewhere");
    codecs::SharedTables& t = codecs::shared_tables();
    t.progress_counter = 3;
    t.lzw_shortcuts.short_string[300] = 1;
    t.lzw_shortcuts.top = 300;
    t.palette_source = codecs::PaletteSource::card;

    Player& p = slot.replace();
    test_support::reset_shared_tables();

    EXPECT_EQ(p.threads.position[3], 0);
    EXPECT_EQ(p.events.slot[0].timer, 0u);
    EXPECT_EQ(p.variables.count(), 0u);
    EXPECT_EQ(p.state.files.count(), 0);
    EXPECT_EQ(p.state.images.count(), 0);
    // Where this run unpacks files is its setting, not a table: a reset
    // that dropped it would send the next card's files to the current folder.
    EXPECT_EQ(p.state.files.directory(), "/somewhere");
    EXPECT_EQ(t.progress_counter, 50);
    EXPECT_EQ(t.lzw_shortcuts.short_string[300], 0u);
    EXPECT_EQ(t.lzw_shortcuts.top, 0u);
    EXPECT_EQ(t.palette_source, codecs::PaletteSource::image);
}

} // namespace
} // namespace player
