#include "player/player.h"

#include "player/player_reset.h"

#include <string>
#include <utility>

namespace player {

Player::Player(StageWindow& w, PlayerRun r) : window(w), run(std::move(r))
{
    // Its room is taken once, so gathering text never allocates.
    text_buffer.text.reserve(text_buffer_capacity);
}

PlayerSlot::PlayerSlot(StageWindow& window, PlayerRun run) : window_(window) { player_.emplace(window, std::move(run)); }

Player& PlayerSlot::replace()
{
    cancel_all_events(*player_);
    PlayerRun run = std::move(player_->run);
    // Where the run unpacks files is its setting, not a table of the card.
    std::string unpack_directory = player_->state.files.directory();
    player_.emplace(window_, std::move(run));
    player_->state.files.set_directory(std::move(unpack_directory));
    return *player_;
}

Player& PlayerSlot::start_over()
{
    cancel_all_events(*player_);
    PlayerRun run;
    run.temp_files = std::move(player_->run.temp_files);
    player_.emplace(window_, std::move(run));
    return *player_;
}

Player& PlayerSlot::renew()
{
    Player& p = replace();
    p.run.temp_files.use(p.state.files);
    player_reset(p, true);
    return p;
}

} // namespace player
