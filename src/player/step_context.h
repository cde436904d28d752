#pragma once
// What one step keeps while it reads: shared by the block loop and the
// command lines it carries out.

#include "player/player_state.h"

#include "platform/file.h"
#include "platform/messages.h"

#include <cstdint>
#include <string_view>

namespace player {

class Player;

struct StepContext {
    Player& player;
    std::string_view card_path;
    platform::File& file;
    StepResult& result;
    int thread = 0;                    // the thread the step reads for

    std::int64_t block_start = 0;      // offset of the block being read
    std::int64_t after_block = 0;      // offset just after it (command lines)
    bool command_read = false;         // a command line was read in this read cycle
    bool replay = false;               // >REPFIL or a show-again bit: resume at return_offset
    std::int64_t return_offset = 0;
    bool revisiting = false;           // the next block is revisited by >REPFIL
    bool step_over = false;            // the step ends after this read cycle whatever else
    bool no_join = false;              // the step ended without the simultaneous join
    bool failed = false;               // an error: no picture
    bool thread_ended = false;         // >END or >EXIT ended the thread itself
    bool yielded = false;              // the run's work bound was reached
};

// What a command line does to the read cycle.
enum class LineEffect {
    end_cycle,        // the read cycle ends (another may follow)
    continue_cycle,   // reading went on elsewhere in the same read cycle
};

// Carries out a command line read at ctx.block_start (ctx.after_block just
// past it).
LineEffect carry_out_line(std::string_view line, StepContext& ctx);

// Thread and actor numbers come from the card: one outside 0 to 20 names
// nothing and is refused with a message.
bool check_thread_number(std::int32_t n);

// Thread clean-up of thread n (0 to 20): no wait or delay, its actor stops
// running, its click regions no longer react, its lists are freed, and it
// has nothing more to read until started again.
void clean_up_thread(Player& p, int n, StepResult& result);

// Reads the card's header at the start of the file (or after the card
// marker); false when no card is there or an error was shown.
enum class CardStart { ready, after_marker, none };
CardStart read_card_start(Player& p, platform::File& file, std::string_view card_path);

} // namespace player
