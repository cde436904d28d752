#pragma once
// The web card of the frame editor: the frame walk in web mode over a copy
// of the list (the first 999 lines), each picture it shows handed to the
// web card writer with its place, its delay (gif_frame_delay) and the
// erase code in use. A ">simultaneous" line reorders that copy only, so the
// list in the window never shows the new order, even when the build stops
// half way.

#include "codecs/web_card_writer.h"
#include "language/variables.h"
#include "workshop/frame_walk.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workshop {

inline constexpr std::string_view not_in_gif_animation_text = "Cannot be incl. in .GIF Animation";
inline constexpr std::string_view looping_question = "Continuous looping?";
inline constexpr std::string_view no_colour_table_text = "Above file has no color table, can't include";
inline constexpr std::string_view gif_build_done_text = "GIF build done.";

struct WebCardRequest {
    std::string output;            // the web card's file
    std::string base_dir;          // where the pictures the lines name are; empty: the current folder
    codecs::WebEraseCodes codes;   // from the answer to the Web card command's question
    // The answer to "Continuous looping?"; none: the question is asked.
    std::optional<bool> looping;
    // A walk stopped at a picture that is not a GIF still finishes the web
    // card with the pictures before it; otherwise the earlier file stays.
    bool keep_stopped = true;
};

enum class WebCardResult {
    built,     // every picture of the walk is in the web card
    stopped,   // "Cannot be incl. in .GIF Animation": the walk ended at that picture
    failed,    // a picture was refused or the file could not be written; the earlier file stays
};

// Builds the web card of `lines` (the main list's lines, copied by the
// caller) on the stage's player and frame editor; every message is shown
// here. With keep_stopped, `stopped` means the web card was written up to
// the picture the walk stopped at.
WebCardResult build_web_card(FrameStage& stage, std::vector<std::string> lines, const WebCardRequest& request);

// Reorders the move lines between the ">simultaneous" line at `at` and the
// next hold line by their start times. Actor by actor (1 to 20), each move
// starts where the actor's moves before it end (their times added up); it
// is put before the first move line after `at` that is not yet placed, or
// that starts later, and never further down than it was. Without a hold
// line after `at` nothing moves. Numbers are read with `variables`.
void reorder_simultaneous(std::vector<std::string>& lines, int at, const language::VariableTable& variables);

} // namespace workshop
