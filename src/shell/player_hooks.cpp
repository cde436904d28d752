#include "shell/player_hooks.h"

#include "shell/hooks.h"
#include "shell/main_window.h"

#include "player/event_queue.h"
#include "player/interaction.h"
#include "player/mouse_input.h"
#include "player/player_reset.h"
#include "player/player_state.h"
#include "player/run_thread.h"
#include "player/stage.h"
#include "player/step_reader.h"
#include "player/temp_files.h"
#include "player/thread_table.h"

namespace shell {

namespace {

// One step of the card's thread from the start of the file; play starts
// again from the beginning afterwards.
ProbeResult probe(const std::string& card_path)
{
    auto& s = player::player_state();
    s.current_thread = player::card_thread;
    player::threads().position[0] = 0;
    // The flag stays up for this one step only; the player state is shared, so it must be down
    // again before play.
    s.probing = true;
    const player::StepResult r = player::step_reader(window_state().window, card_path);
    s.probing = false;
    ProbeResult result;
    // Any non-zero stop code counts as nothing to play; the header size is copied in either case.
    result.stop = r.stop != 0;
    result.picture = {r.info.header.width, r.info.header.height};
    player::threads().position[0] = 0;
    return result;
}

} // namespace

void install_player_hooks()
{
    auto& pl = hooks().player;
    pl.probe = probe;
    pl.reset = [] {
        player::use_private_temp_directory();
        player::player_reset(true);
    };
    pl.run_card = [] { player::run_thread(window_state().window, player::card_thread, true); };
    pl.tick = [](unsigned timer) { player::player_tick(window_state().window, timer); };
    pl.cancel_events = [] {
        player::cancel_all_events(window_state().window);
        player::show_normal_cursor();
    };
    pl.close_card_file = [] { player::close_card_file(true); };
    pl.delete_temp_files = [] { player::delete_temp_files(); };
    pl.compose_stage = [](platform::Surface& target, bool edit_marks) {
        const platform::Size size = player::stage_size();
        if (target.width() != size.width || target.height() != size.height)
            target = platform::Surface(size.width, size.height, platform::Unfilled{});
        return player::compose_stage(target, edit_marks);
    };
    pl.mouse = [](const platform::event::Mouse& m) {
        player::mouse_message(m.action, m.keys, platform::make_lparam(m.at.x, m.at.y));
    };
}

} // namespace shell
