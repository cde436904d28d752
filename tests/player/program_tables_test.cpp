#include "player/program_tables.h"

#include "codecs/gif_decoder.h"
#include "language/variables.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/thread_table.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// State a played card leaves behind must be gone after one reset.
TEST(ProgramTables, ResetClearsWhatAPlayedCardLeft)
{
    reset_program_tables();
    threads().position[3] = 1234;
    event_queue().slot[0] = {4, 500};
    language::set_variable("COUNT", 7);
    player_state().files.add(40, "WAV");
    player_state().images.add(120);
    player_state().files.set_directory("/somewhere");
    codecs::LzwShortcuts& shortcuts = player_state().gif->lzw().shortcuts();
    shortcuts.short_string[300] = 1;
    shortcuts.top = 300;
    player_state().gif->use_card_palette();

    reset_program_tables();

    EXPECT_EQ(threads().position[3], 0);
    EXPECT_EQ(event_queue().slot[0].timer, 0u);
    EXPECT_EQ(language::variables().count(), 0u);
    EXPECT_EQ(player_state().files.count(), 0);
    EXPECT_EQ(player_state().images.count(), 0);
    // Where this run unpacks files is its setting, not a table: a reset
    // that dropped it would send the next card's files to the current folder.
    EXPECT_EQ(player_state().files.directory(), "/somewhere");
    player_state().files.set_directory("");
    EXPECT_EQ(player_state().gif->lzw().shortcuts().short_string[300], 0u);
    EXPECT_EQ(player_state().gif->lzw().shortcuts().top, 0u);
    EXPECT_EQ(player_state().gif->palettes().source, codecs::PaletteSource::image);
}

} // namespace
} // namespace player
