#include "player/player.h"

#include "cardfile/build_state.h"
#include "cardfile/card_writer.h"
#include "cardfile/file_table.h"
#include "codecs/shared_tables.h"
#include "language/variables.h"
#include "player/event_queue.h"
#include "player/thread_table.h"

#include "platform/file.h"

#include "player_fixture.h"
#include "program_tables_fixture.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// State a card and a build leave behind must be gone after one reset: the
// player's in the new player the slot makes, the rest in the tables below.
TEST(ProgramTables, ResetClearsWhatAPlayedCardAndABuildLeft)
{
    test_support::TestStage stage;
    PlayerSlot slot(stage);
    test_support::reset_shared_tables();
    slot.player().threads.position[3] = 1234;
    slot.player().events.slot[0] = {4, 500};
    slot.player().variables.set("COUNT", 7);
    cardfile::file_table().add(40, "WAV");
    cardfile::build_state().included.add("DING.WAV");
    cardfile::build_state().pass = 2;
    cardfile::set_temp_directory("/somewhere");
    // A build broken off: its unfinished output goes, the card of that name stays.
    const std::string out = ::testing::TempDir() + "program-tables-card.vln";
    ASSERT_TRUE(platform::write_whole_file(out, "last good card"));
    ASSERT_TRUE(cardfile::open_card_output(out));
    cardfile::write_text("GIF89a");
    const std::string unfinished = cardfile::card_output().pending.temp_path();
    ASSERT_TRUE(platform::file_exists(unfinished));
    codecs::SharedTables& t = codecs::shared_tables();
    t.progress_counter = 3;
    t.lzw_shortcuts.short_string[300] = 1;
    t.lzw_shortcuts.top = 300;
    t.palette_source = codecs::PaletteSource::card;

    slot.replace();
    test_support::reset_shared_tables();

    EXPECT_EQ(slot.player().threads.position[3], 0);
    EXPECT_EQ(slot.player().events.slot[0].timer, 0u);
    EXPECT_EQ(slot.player().variables.count(), 0u);
    EXPECT_EQ(cardfile::file_table().count(), 0);
    EXPECT_EQ(cardfile::build_state().included.count(), 0u);
    EXPECT_EQ(cardfile::build_state().pass, 0);
    // Where this run unpacks files is its setting, not a table: a reset
    // that dropped it would send the next card's files to the current folder.
    EXPECT_EQ(cardfile::temp_directory(), "/somewhere");
    cardfile::set_temp_directory("");
    EXPECT_FALSE(cardfile::card_output().is_open());
    EXPECT_EQ(cardfile::card_output().path, "");
    EXPECT_FALSE(platform::file_exists(unfinished));
    EXPECT_EQ(platform::read_whole_file(out), "last good card");
    platform::delete_file(out);
    EXPECT_EQ(t.progress_counter, 50);
    EXPECT_EQ(t.lzw_shortcuts.short_string[300], 0u);
    EXPECT_EQ(t.lzw_shortcuts.top, 0u);
    EXPECT_EQ(t.palette_source, codecs::PaletteSource::image);
}

} // namespace
} // namespace player
