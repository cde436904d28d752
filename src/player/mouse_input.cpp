#include "player/mouse_input.h"

#include "player/event_queue.h"
#include "player/player_state.h"

namespace player {

namespace {

std::vector<MouseMessage>& record()
{
    static std::vector<MouseMessage> r;
    return r;
}

} // namespace

void mouse_message(unsigned message, platform::WParam wparam, platform::LParam lparam)
{
    if (message == platform::msg::mouse_move && (wparam & platform::mouse_flag::left) == 0) return;
    auto& r = record();
    if (r.size() >= mouse_record_size) r.erase(r.begin());
    std::uint32_t now = read_clock();
    const std::uint32_t start = player_state().play_started;
    if (now < start) now += hundredths_per_day;
    r.push_back({message, {platform::low_int(lparam), platform::high_int(lparam)}, now - start});
}

const std::vector<MouseMessage>& mouse_record() { return record(); }

void clear_mouse_record() { record().clear(); }

} // namespace player
