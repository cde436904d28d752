#include "player/program_tables.h"

#include "language/variables.h"
#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/text_slots.h"
#include "player/thread_table.h"

#include <string>
#include <utility>

namespace player {

void reset_program_tables()
{
    // Where this run unpacks files is its setting, not a table: a reset
    // that dropped it would send the next card's files to the current folder.
    std::string unpack_directory = player_state().files.directory();
    player_state() = PlayerState{};
    player_state().files.set_directory(std::move(unpack_directory));
    threads().clear();
    event_queue().clear();
    click_regions().clear();
    back_stack().clear();
    drag().clear();
    text_slots().clear();
    actors().clear();
    language::variables().clear();
}

} // namespace player
