#pragma once
// The frame walk: how the main list is cut into frames and how the stage
// is rebuilt to show one of them.
//
// A frame is a frame image line (an image line outside every definition
// block: ">actor"/">preload" up to ">end") with the lines after it up to
// the next one. Showing a frame replays the list from the top up to the
// frame's end (its last hold line) on the player's actor slots, so every
// frame change costs a walk over the lines before it; pictures are decoded
// only for what stands on the stage when the replay is over, and a picture
// decoded for an earlier frame is used again (workshop/picture_cache.h).

#include "workshop/frame_editor.h"
#include "workshop/web_sink.h"

#include "composer/composer_state.h"

#include "platform/menu.h"
#include "platform/window.h"

#include <string>

namespace player {
class Player;
}

namespace workshop {

enum class WalkMode {
    step,     // to the next frame after `start`, shown; `start` when there is none
    show,     // shows the frame whose image line is at `start`
    release,  // frees the messages of the frame after `start`
    web,      // replays the whole card into the web sink
};

// What the walk works with, handed over by the main window for one call.
struct FrameStage {
    FrameEditor& editor;
    composer::ComposerState& composer;   // whose main list holds the card
    player::Player& player;
    // VMENU while it is on screen: its counters 411 and 410 follow the
    // frame shown (none in batch runs and most tests).
    platform::Menu menu{};
    platform::Window window{};   // whose menu bar is drawn again
    // A frame without a hold line asks for one; batch runs show it as it stands.
    bool ask_missing_hold = true;
    // The web mode's sink; web mode does nothing without one.
    WebSink* web = nullptr;
};

// Step: the index of the next frame image line after `start` (that frame is
// shown), or `start` when there is none. Show: shows the frame at `start`
// and returns the index where its scan stopped. Release: the index where
// the scan stopped. Web: replays the card into the sink and returns `start`.
// An unclosed definition block ends the walk at once: step mode returns
// `start`, the others 0.
int walk_frames(FrameStage& stage, int start, WalkMode mode);

// Shows the frame before line `index` and returns its image line (the
// first frame when none comes before).
int previous_frame(FrameStage& stage, int index);

// Clears the stage, steps from the top to frame `n` (or the last frame when
// there are fewer) and leaves current_frame there.
void go_to_frame(FrameStage& stage, int n);

// ">clearall": actors 1 up to the highest and every message cleared.
void clear_all(player::Player& p, FrameEditor& editor);

// Actor n shows the picture of `file` at its position and zoom: the one
// decoded before when its file has not changed, else decoded now.
void place_picture(FrameStage& stage, int n, const std::string& file);

// Sets the counters: item 411 to frame_number, item 410 to the value of the
// frame's end line followed by "sec".
void set_frame_counters(FrameStage& stage);

} // namespace workshop
