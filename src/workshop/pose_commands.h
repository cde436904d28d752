#pragma once
// What the selected object does next: its next pose or another pose group,
// how long each pose holds, and whether the user may drag it.

#include "workshop/workshop.h"

#include <string_view>

namespace workshop {

// The picker's prompt for another pose group (or, for pick tool, a tool).
inline constexpr std::string_view pose_group_prompt = "Select pose group (should be '#label' or draw tool):";

void pose_next(Workshop& w);        // 424
void pose_next_group(Workshop& w);  // 430
void pose_time(Workshop& w);        // 428
void grabbable(Workshop& w);        // 423

// The two halves of a pose change of the selected object (which must be
// set), before the frame is shown again:
// a plain move of it in this frame (one without "next" or "draw") gets the
// word " next"; true when there was one.
bool append_next_to_plain_move(Workshop& w);
// Otherwise a move line standing where the object stands now, ending with
// `options`, goes before the hold line; returns the index it went to.
int insert_pose_move(Workshop& w, std::string_view options);

} // namespace workshop
