// An image file placed on the stage as an actor: the frame editor's way of
// adding a picture without a card around it.

#include "player/stage.h"

#include "player/actor_table.h"
#include "player/actors.h"
#include "player/player_state.h"
#include "player/step_reader.h"
#include "player/thread_table.h"
#include "player/player.h"

#include <cstdlib>
#include <string>

namespace player {

void place_actor_file(Player& p, int n, std::string_view file_name, int x, int y, int zoom_x, int zoom_y)
{
    if (!is_actor_slot(n)) return;
    auto& state = p.state;
    state.current_thread = n;
    clear_actors(p, n, n, 0);
    Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    a.flags = actor_flag::running;
    a.x = static_cast<std::int16_t>(x);
    a.y = static_cast<std::int16_t>(y);
    a.zoom_x = static_cast<std::int16_t>(zoom_x);
    a.zoom_y = static_cast<std::int16_t>(zoom_y);
    state.current_position = 0;
    p.threads.position[static_cast<std::size_t>(n)] = 0;

    StepResult step = step_reader(p, file_name);
    if (!step.picture) return;
    const platform::Size size{step.info.header.width, std::abs(step.info.header.height)};
    set_actor_picture(p, n, std::move(*step.picture), size);
}

} // namespace player
