#pragma once
// Mouse messages that reach the stage while a card plays. The click
// regions and dragging that act on them come with the interaction
// commands; until then each message is kept in a short record, so a
// headless run can show that its clicks arrived, and when.

#include "platform/geometry.h"
#include "platform/messages.h"

#include <cstdint>
#include <vector>

namespace player {

struct MouseMessage {
    unsigned message = 0;             // msg::left_button_down, mouse_move, left_button_up
    platform::Point at;               // client pixels
    std::uint32_t hundredths = 0;     // since play started
};

inline constexpr std::size_t mouse_record_size = 64;

// A mouse message on the stage (mouse moves without a button are not kept).
void mouse_message(unsigned message, platform::WParam wparam, platform::LParam lparam);

// The last messages, oldest first; emptied by the full player reset.
const std::vector<MouseMessage>& mouse_record();
void clear_mouse_record();

} // namespace player
