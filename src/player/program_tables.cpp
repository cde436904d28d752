#include "player/program_tables.h"

#include "cardfile/build_state.h"
#include "cardfile/card_writer.h"
#include "cardfile/file_table.h"
#include "language/variables.h"
#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/text_slots.h"
#include "player/thread_table.h"

namespace player {

void reset_program_tables()
{
    player_state() = PlayerState{};
    threads().clear();
    event_queue().clear();
    click_regions().clear();
    back_stack().clear();
    drag().clear();
    text_slots().clear();
    actors().clear();
    language::variables().clear();
    cardfile::file_table().clear();
    cardfile::image_table().clear();
    cardfile::build_state() = cardfile::BuildState{};
    cardfile::discard_card_output();
    cardfile::card_output() = cardfile::CardOutput{};
}

} // namespace player
