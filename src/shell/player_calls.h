#pragma once
// What the main window asks of its player: the probe of the file to play,
// the full reset, starting the card and its timer ticks, stopping its
// events, the clean-up calls, the stage picture and the mouse.

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/surface.h"

#include <string>

namespace shell {

// The probe's answer: whether the step reported "stop" (no card there),
// and otherwise the size of the picture it found.
struct ProbeResult {
    bool stop = true;
    platform::Size picture;
};

// One step of thread 0 on `card_path` from its start; the picture is not
// shown. Failures are reported by the player itself and answer stop.
ProbeResult probe_card(const std::string& card_path);
// Full player reset: a new player (which writes and plays the silent sound).
void reset_player();
// Runs the card named by the window's card_path from its thread 0 (play
// has just started).
void run_card();
// A player timer fired (1 to 21, 201 to 221); the window killed it already.
void tick_player(unsigned timer);
// Cancels every pending player event; the cursor is the normal one again.
void cancel_player_events();
// Closes the card file when the player left it open.
void close_player_card_file();
// Deletes the files unpacked from the last card.
void delete_player_temp_files();
// Composes the stage into `target`, which first takes the stage's size
// when it has another (a target kept from call to call is not made
// again); false when there is nothing to show (no stage, or the list on
// screen). With `edit_marks` false the Vazere Zidirire's marks are left out.
bool compose_stage(platform::Surface& target, bool edit_marks);
// Mouse messages while a card plays (a double click comes as a press).
void player_mouse(const platform::event::Mouse& m);

} // namespace shell
