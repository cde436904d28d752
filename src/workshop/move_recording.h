#pragma once
// Writing where a drag left an actor: a move line of the dragged actor at
// its position and zoom, or the position of its start line rewritten.

#include "workshop/workshop.h"

namespace workshop {

// Below this many hundredths since the last point a path point is not
// written; an actor that draws writes points more often.
inline constexpr std::int64_t path_point_spacing = 10;
inline constexpr std::int64_t drawing_point_spacing = 1;
// A point written longer than this after the one before takes no time.
inline constexpr std::int64_t longest_point_duration = 100;

// Records the dragged actor's place: while a path is recorded, a move line
// for a point far enough in time from the last one; at the release (no
// path recording), the final line, replacing a plain move of the actor in
// the frame or rewriting its start line there.
void record_move_line(Workshop& w);

} // namespace workshop
