#pragma once
// Actors: clearing them, their text lists, the command lines that start,
// move, pace and zoom them, and the lists applied pose by pose.
//
// What the interpreter does with these:
//  - Every command line whose word is_actor_command() goes to actor_command
//    (>START, >MOVE, >MOVETO, >MOVEBY, >ZOOM, >PAUSE, >POSETIME, >WAITALL,
//    >REPEAT, >SIMULTANEOUS, >SETUP, >CLEAR, >CLEARALL, >TRANSPARENT,
//    >MAXWIN, >TITLE). A sub-thread passes only >MOVE here.
//    The outcome's delay and stop go into the step result as they are;
//    end_step ends the step at once, without the simultaneous join and
//    without another read cycle; continue_at is where reading goes on.
//  - When a read cycle of thread 0 to 20 ends with a picture, call
//    apply_actor_lists before saving the position (not during palette capture).
//  - The thread clean-up calls release_actor_thread.
//  - With a picture shown by thread 0, clear_draw_flags.
// The >SIMULTANEOUS flag is the player's state.simultaneous; the sub-thread
// table (entry 0 the mark) is its threads.sub_position.

#include "player/player_state.h"

#include "language/command_table.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace player {

class Player;

// Where the command line stands in the card.
struct CommandPlace {
    int thread = 0;                   // the current thread
    std::uint32_t block_start = 0;    // offset of the command's block
    std::uint32_t next_offset = 0;    // offset just after it
};

struct CommandOutcome {
    std::uint32_t delay = 0;                  // milliseconds; 0: the step reads on
    Stop stop = Stop::none;                   // Stop::thread: a list could not be kept
    bool end_step = false;                    // the step ends now, without the join
    std::optional<std::uint32_t> continue_at; // reading goes on at this offset
};

bool is_actor_command(language::Command command);

// Carries out one actor or stage command line (the text after its word).
void actor_command(Player& p, language::Command command, std::string_view arguments, const CommandPlace& place,
                   CommandOutcome& outcome);

// Clears actors first to last. Mode 0 keeps their lists, 1 frees them and
// empties the text slots, 2 frees the lists only. A range (first != last)
// also resets every other field, the highest actor and the current thread.
void clear_actors(Player& p, int first, int last, int mode);

enum class ListKind { none, moves, zooms, pose_holds };

// A new loop start (when not 0), the repeat counter back to 0, and the list
// of `kind` replaced by `text`. Shows "Too many zooms, moves, actors, text,
// etc." and sets stop to Stop::thread when the list cannot be kept.
void set_list(Player& p, int actor, std::uint32_t loop_start, ListKind kind, std::string_view text, Stop& stop);

// The pose-hold, move and zoom lists of actor `thread`, applied in that
// order after its step produced a picture. `delay` (milliseconds, 0 none)
// and `wait` are the step's and may change.
void apply_actor_lists(Player& p, int thread, std::uint32_t& delay, int& wait);

// A new background: no actor draws into it any more.
void clear_draw_flags(Player& p);

// Thread clean-up of actor n: not running, its lists freed, and a stage
// that waited for its next pose paints again.
void release_actor_thread(Player& p, int n);

} // namespace player
