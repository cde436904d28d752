#pragma once
// How a card answers the mouse: the command lines that lay click regions
// over a thread's picture, wake threads, keep the back stack of places
// where the card waited, show the hourglass and make actors grabbable;
// and the points where the step reader keeps the back stack.
//
// The regions, the back stack and the dragged actor are the tables of
// click_regions.h; the mouse itself is mouse_input.h.

#include "player/step_context.h"

#include <cstdint>
#include <string_view>

namespace player {

class Player;

inline constexpr const char* too_many_regions_text = "too many click regions";

// >CLICK x1 y1 x2 y2 thread LOOP offset: a region on the current thread's
// picture. The same corners from the same thread take the new offset.
void click_command(Player& p, std::string_view words);
// >NOCLICK: no regions any more.
void noclick_command(Player& p);
// >SUSPEND: the step waits for input and leaves the back stack alone.
void suspend_command(StepContext& ctx);
// >RESUME n: thread n runs at once; after >SIMULTANEOUS the card's thread
// starts actor n's sub-thread at this line instead.
void resume_command(std::string_view words, StepContext& ctx);
// >BACKSTOP: the back stack holds this place alone.
void backstop_command(StepContext& ctx);
// >BACK [n]: thread n (the current one unless given) goes back to the page
// before its previous wait. The current thread going back reads on there
// in the same step.
LineEffect back_command(std::string_view words, StepContext& ctx);
// >HOURGLASS: the hourglass cursor, until the player next waits.
void hourglass_command();
// >GRABBABLE [n] and >UNGRABBABLE [n]: actor n (0 or none: the current
// thread's) may be dragged with the mouse, or no longer.
void grabbable_command(Player& p, std::string_view words, bool grabbable);

// Before each block: while the back stack is empty, the block's offset
// becomes its first entry (the card's first place, without X and Y).
void note_first_back_entry(Player& p, std::int64_t block_start);
// At the end of a step that waits for input: the place where `thread`
// continues, with its actor's X and Y; the oldest of 20 entries drops out.
void push_back_entry(Player& p, int thread, std::int64_t offset);

// The normal cursor again after >HOURGLASS or the start of play: when a
// run of a thread ends in a hold or a wait, and when the card ends.
void show_normal_cursor();
void show_hourglass();

} // namespace player
