#pragma once
// The mouse on the stage while a card plays. Pressing the left button
// grabs the first grabbable actor whose centre lies within 24 pixels of
// the point, and runs the thread of the first click region under it;
// moving with the button down drags the grabbed actor, its centre
// following the mouse; releasing lets it go. Each message is also kept in
// a short record with its time, so a headless run can show when its input
// arrived.

#include "platform/geometry.h"
#include "platform/messages.h"

#include <cstdint>
#include <vector>

namespace player {

class Player;

// A press this close to an actor's centre in both directions grabs it.
inline constexpr int grab_distance = 25;

struct MouseMessage {
    unsigned message = 0;             // msg::left_button_down, mouse_move, left_button_up
    platform::Point at;               // client pixels
    std::uint32_t hundredths = 0;     // since play started
};

inline constexpr std::size_t mouse_record_size = 64;

// A mouse message on the stage: left_button_down, mouse_move, left_button_up.
void mouse_message(Player& p, unsigned message, platform::WParam wparam, platform::LParam lparam);

// The player keeps the last messages, oldest first, in its mouse_record
// (mouse moves without a button are not kept).

} // namespace player
