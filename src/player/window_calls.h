#pragma once
// The main window's operations that the levels below it use: a card's
// exit closes the stage, ">PRINT" prints it, and the composer's open,
// preview and build commands start play or come back to the list. The
// window lives above them, so it hands these in at start-up; until then
// each does nothing. The stage reaches the window itself through
// stage_window (a null handle until the window exists).

#include "platform/messages.h"

#include <functional>

namespace player {

struct WindowCalls {
    std::function<void()> play_card;        // play card_path on the stage
    std::function<void()> enter_edit_mode;  // back to the composer
    std::function<void()> close_window;     // the close path: composer, or the end of the program
    std::function<void()> print_stage;      // the stage on the default printer
    std::function<platform::Window()> stage_window;   // the main window
};

inline WindowCalls& window_calls()
{
    static WindowCalls calls{[] {}, [] {}, [] {}, [] {}, [] { return platform::Window{}; }};
    return calls;
}

} // namespace player
