#include "shell/player_calls.h"

#include "shell/composer_side.h"
#include "shell/main_window.h"

#include "player/event_queue.h"
#include "player/interaction.h"
#include "player/mouse_input.h"
#include "player/player_state.h"
#include "player/run_thread.h"
#include "player/stage.h"
#include "player/step_reader.h"

namespace shell {

// One step of the card's thread from the start of the file; play starts
// again from the beginning afterwards.
ProbeResult probe_card(const std::string& card_path)
{
    player::Player& p = current_player();
    auto& s = p.state;
    s.current_thread = player::card_thread;
    p.threads.position[0] = 0;
    s.probing = true;
    const player::StepResult r = player::step_reader(p, card_path);
    s.probing = false;
    ProbeResult result;
    result.stop = r.stop != player::Stop::none;
    result.picture = {r.info.header.width, r.info.header.height};
    p.threads.position[0] = 0;
    return result;
}

void reset_player() { player_slot().renew(); }

void run_card()
{
    player::Player& p = current_player();
    p.card_path = window_state().mode.card_path;
    player::run_thread(p, player::card_thread, true);
}

void tick_player(unsigned timer) { player::player_tick(current_player(), timer); }

void cancel_player_events()
{
    player::cancel_all_events(current_player());
    player::show_normal_cursor();
}

void close_player_card_file() { player::close_card_file(current_player().state, true); }

void delete_player_temp_files() { current_player().run.temp_files.delete_files(); }

bool compose_stage(platform::Surface& target, bool edit_marks)
{
    player::Player& p = current_player();
    const platform::Size size = player::stage_size(p);
    if (target.width() != size.width || target.height() != size.height)
        target = platform::Surface(size.width, size.height, platform::Unfilled{});
    return player::compose_stage(p, target, edit_marks ? composer_stage_marks() : player::StageMarks{});
}

void player_mouse(const platform::event::Mouse& m)
{
    player::mouse_message(current_player(), m.action, m.keys, platform::make_lparam(m.at.x, m.at.y));
}

} // namespace shell
