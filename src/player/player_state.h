#pragma once
// The interpreter's own state while a card plays: which thread runs, where
// its step reads, the flags one step keeps, and the card file shared by all
// threads. What a step hands back to the thread that ran it is a StepResult.
// Each player owns one (player/player.h).

#include "cardfile/file_table.h"
#include "codecs/gif_decoder.h"
#include "codecs/image_info.h"
#include "codecs/lzw_encoder.h"
#include "codecs/picture.h"
#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace player {

// Threads: 0 the card, 1 to 20 actors, 200 + n the simultaneous sub-thread
// of actor n. Timer identifiers are thread + 1.
inline constexpr int card_thread = 0;
inline constexpr int first_actor_thread = 1;
inline constexpr int last_actor_thread = 20;
inline constexpr int first_sub_thread = 200;
inline constexpr int last_sub_thread = 220;

constexpr bool is_sub_thread(int thread) { return thread >= first_sub_thread && thread <= last_sub_thread; }
constexpr bool is_actor_thread(int thread) { return thread >= first_actor_thread && thread <= last_actor_thread; }
constexpr bool is_valid_thread(int thread)
{
    return thread == card_thread || is_actor_thread(thread) || is_sub_thread(thread);
}
constexpr unsigned timer_of_thread(int thread) { return static_cast<unsigned>(thread) + 1; }
// The thread of a timer identifier (1 to 21, 201 to 221); -1 for any other.
constexpr int thread_of_timer(unsigned timer)
{
    const int t = static_cast<int>(timer) - 1;
    return is_valid_thread(t) ? t : -1;
}
// The actor a thread draws: thread n and sub-thread 200 + n both act on actor n.
constexpr int actor_of_thread(int thread) { return is_sub_thread(thread) ? thread - first_sub_thread : thread; }

inline constexpr std::uint32_t hold_forever = 0xFFFF'FFFF;   // delay: no event, wait to be woken

// How a step stopped its thread, if it did.
enum class Stop {
    none,     // the thread reads on (after its delay or wait)
    thread,   // this thread has ended, or read nothing more
    card,     // the card ends
};

struct StepResult {
    std::optional<codecs::Picture> picture;   // what the step shows, if anything
    codecs::ImageInfo info;                   // its image header (width, height, left, top)
    bool from_cache = false;                  // the picture is the one the actor shows already
    std::uint32_t delay = 0;                  // 0 none; milliseconds (long holds chain); hold_forever
    int wait = 0;                             // 1: wait for user input
    Stop stop = Stop::none;
    bool after_marker = false;                // the step found the card after the card marker
};

struct PlayerState {
    int current_thread = 0;
    std::int64_t current_position = 0;

    bool skip = false;           // inside an >ACTOR or >PRELOAD group
    bool looped = false;         // a >LOOP or >START was read: images are no longer numbered
    bool offset_image = false;   // the last image stood away from the top-left corner: actor 1 shows it
    bool suspended = false;      // >SUSPEND was read in this step
    bool simultaneous = false;   // the card's thread has started sub-threads
    bool probing = false;        // the first start's look at the file: files are unpacked, not played

    // The card file: shared by every thread. A step opens it when it is not
    // open and leaves it open; the next step opens it again unless its name
    // still names the same unchanged file, or it is kept open.
    platform::File card_file;
    bool card_open = false;
    bool keep_open = false;

    // Step reference time, in hundredths since midnight: holds are measured from it.
    std::uint32_t reference_time = 0;
    // The card's time zero (>TIMEZERO, a reset), in hundredths since midnight.
    std::uint32_t time_zero = 0;
    // When the last full reset started play, in hundredths since midnight.
    std::uint32_t play_started = 0;

    // Work done since the thread was last run: a block read counts 1, a
    // decoded image one more per pixels_per_block pixels. At step_block_bound
    // the step yields, so a card that loops without a picture, a hold or a
    // wait, or shows picture after picture without a hold, cannot freeze
    // the window.
    int blocks_this_run = 0;

    // Images decoded since the last full reset (the image cache saves the rest).
    int images_decoded = 0;

    // The files and images of the card met so far (a full reset forgets
    // the files, every reset the images), and where its files are unpacked.
    cardfile::FileTable files;
    cardfile::ImageTable images;

    // The card's GIF decoder: its code table, the global colour table its
    // header gave and the palettes its pictures are shown with.
    std::unique_ptr<codecs::GifDecoder> gif = std::make_unique<codecs::GifDecoder>();
    // The progress dots of the card builds run from the composer: the count
    // goes on from build to build until a full reset.
    codecs::ProgressCounter encode_progress;
};

// How much work one run of a thread does before it yields.
inline constexpr int step_block_bound = 2000;
inline constexpr std::uint64_t pixels_per_block = 1024;
// The delay a bounded step yields with, in milliseconds.
inline constexpr std::uint16_t yield_delay_ms = 10;

// Closes the card file unless it is to stay open (and always with `force`).
void close_card_file(PlayerState& s, bool force = false);

} // namespace player
