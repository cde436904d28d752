#include "player/player_reset.h"

#include "player/event_queue.h"
#include "player/interaction.h"
#include "player/player.h"
#include "player/sound.h"


namespace player {

void player_reset(Player& p, bool full)
{
    auto& s = p.state;
    // The hourglass until the card first waits.
    show_hourglass();
    s.skip = false;
    s.simultaneous = false;
    p.threads.sub_position.fill(0);
    p.click_regions.clear();

    if (full) {
        p.variables.clear();
        s.files.clear();
        p.back_stack.clear();
        p.drag.clear();
        s.images_decoded = 0;
        p.mouse_record.clear();
        prepare_silence(p);
    }

    s.gif->reset_palette_source();

    s.current_position = 0;
    p.threads.position[0] = 0;
    p.threads.image_cache[0].start = -1;
    s.current_thread = card_thread;
    s.images.clear();
    s.looped = false;
    s.offset_image = false;
    s.suspended = false;

    s.time_zero = read_clock();
    if (full) s.play_started = s.time_zero;
    s.reference_time = s.time_zero;
    s.blocks_this_run = 0;
}

} // namespace player
