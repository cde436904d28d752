#pragma once
// The on-stage text editor: a message of one text slot typed and placed
// on the stage itself. The caret (player/text_messages.h) says which slot
// is being edited; the editor edits that slot's text in place, at most the
// text buffer's capacity.
//
// It is opened by the >EDIT command (after a short timer, so the picture
// of the step is on the stage first) and by the composer's Text Wizard,
// which also lets the user drag the message to its place. While it is
// open, keys go to it; the caret blinks on a timer of its own.

#include "platform/geometry.h"
#include "platform/messages.h"

#include <optional>

namespace player {

class Player;

// The window timers the editor runs on.
inline constexpr unsigned open_editor_timer = 103;
inline constexpr unsigned caret_timer = 109;
inline constexpr unsigned open_editor_delay_ms = 100;   // after >EDIT
inline constexpr unsigned caret_blink_ms = 700;

struct StageTextEditor {
    // The slot >EDIT asked for, opened when timer 103 fires; -1 none.
    int pending_slot = -1;
    // The message may be dragged with the mouse (the Text Wizard places it).
    bool placing = false;
    // While the button is held on the message: its position less the
    // press point.
    std::optional<platform::Point> hold;
};

// >EDIT n: the editor opens on slot n once timer 103 has fired. A number
// outside 0 to 9 shows the range message and slot 0 is used.
void request_text_editor(Player& p, int slot);
// Timer 103: opens the editor on the slot >EDIT asked for; false when it
// asked for none (the timer is then the Text Wizard's).
bool open_requested_text_editor(Player& p);

// Opens the editor on `slot` with the caret at the end of its text.
void open_text_editor(Player& p, int slot, bool placing);
void close_text_editor(Player& p);
bool text_editor_open(const Player& p);

// Timer 109: while open, flips the caret and re-arms; otherwise nothing.
void blink_caret(Player& p);

// Keys and typed characters while the editor is open; true when consumed
// (every key message is, while it is open).
bool text_editor_key(Player& p, const platform::event::Key& key);
bool text_editor_character(Player& p, unsigned code);
// Dragging the message while it is being placed; true when consumed.
bool text_editor_mouse(Player& p, const platform::event::Mouse& mouse);

// Paste (701), Copy (702) and Cut (703) on the message being typed; false
// for any other command.
bool text_editor_command(Player& p, int id);

} // namespace player
