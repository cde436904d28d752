/*
 * Rewinds play to the card's beginning, clearing step state on each call and longer-lived tables
 * only when full.
 */
#include "player/player_reset.h"

#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/interaction.h"
#include "player/mouse_input.h"
#include "player/player_state.h"
#include "player/sound.h"
#include "player/thread_table.h"

#include "language/variables.h"

namespace player {

void player_reset(bool full)
{
    auto& s = player_state();
    // The hourglass until the card first waits.
    show_hourglass();
    s.skip = false;
    s.simultaneous = false;
    threads().sub_position.fill(0);
    click_regions().clear();

    if (full) {
        language::reset_variables();
        s.files.clear();
        back_stack().clear();
        drag().clear();
        s.images_decoded = 0;
        clear_mouse_record();
        prepare_silence();
    }

    s.gif->reset_palette_source();

    s.current_position = 0;
    threads().position[0] = 0;
    threads().image_cache[0].start = -1;
    s.current_thread = card_thread;
    s.images.clear();
    s.looped = false;
    s.offset_image = false;
    s.suspended = false;

    // Read after the work above, so that its time is not taken off the first hold.
    s.time_zero = read_clock();
    // Changes only together with the emptied mouse record, whose times count from it; a partial
    // reset lets both run on.
    if (full) s.play_started = s.time_zero;
    s.reference_time = s.time_zero;
    s.blocks_this_run = 0;
}

} // namespace player
