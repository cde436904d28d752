#include "player/program_tables.h"

#include "cardfile/file_table.h"
#include "codecs/shared_tables.h"
#include "language/variables.h"
#include "player/event_queue.h"
#include "player/thread_table.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// State a card leaves behind must be gone after one reset.
TEST(ProgramTables, ResetClearsWhatAPlayedCardLeft)
{
    reset_program_tables();
    threads().position[3] = 1234;
    event_queue().slot[0] = {4, 500};
    language::set_variable("COUNT", 7);
    codecs::shared_tables().progress_counter = 3;

    reset_program_tables();

    EXPECT_EQ(threads().position[3], 0u);
    EXPECT_EQ(event_queue().slot[0].timer, 0u);
    EXPECT_EQ(language::variables().count(), 0u);
    EXPECT_EQ(codecs::shared_tables().progress_counter, 50);
}

} // namespace
} // namespace player
