#include "player/player.h"

#include "codecs/gif_decoder.h"
#include "player/event_queue.h"
#include "player/thread_table.h"

#include "player_fixture.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// State a card leaves behind must be gone after one reset: it lives in the
// player, and the slot makes a new one, the GIF decoder's tables with it.
TEST(ProgramTables, ResetClearsWhatAPlayedCardLeft)
{
    test_support::TestStage stage;
    PlayerSlot slot(stage);
    Player& before = slot.player();
    before.threads.position[3] = 1234;
    before.events.slot[0] = {4, 500};
    before.variables.set("COUNT", 7);
    before.state.files.add(40, "WAV");
    before.state.images.add(120);
    before.state.files.set_directory("/somewhere");
    codecs::LzwShortcuts& shortcuts = before.state.gif->lzw().shortcuts();
    shortcuts.short_string[300] = 1;
    shortcuts.top = 300;
    before.state.gif->use_card_palette();

    Player& p = slot.replace();

    EXPECT_EQ(p.threads.position[3], 0);
    EXPECT_EQ(p.events.slot[0].timer, 0u);
    EXPECT_EQ(p.variables.count(), 0u);
    EXPECT_EQ(p.state.files.count(), 0);
    EXPECT_EQ(p.state.images.count(), 0);
    // Where this run unpacks files is its setting, not a table: a reset
    // that dropped it would send the next card's files to the current folder.
    EXPECT_EQ(p.state.files.directory(), "/somewhere");
    EXPECT_EQ(p.state.gif->lzw().shortcuts().short_string[300], 0u);
    EXPECT_EQ(p.state.gif->lzw().shortcuts().top, 0u);
    EXPECT_EQ(p.state.gif->palettes().source, codecs::PaletteSource::image);
}

} // namespace
} // namespace player
