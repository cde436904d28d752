#pragma once
// Apply perspective: the selected object's later moves are zoomed by how
// far below or above its present place they go, so that it grows as it
// comes down the stage and shrinks (at half the rate) as it goes up.

#include "workshop/workshop.h"

namespace workshop {

// The new zoom margin for margin `margin` at vertical distance `distance`
// from the reference height, for a picture `size` pixels across; never
// less than minus half the picture. `divisor` is above 0.
int perspective_zoom(int margin, int distance, int size, double divisor);

void apply_perspective(Workshop& w);  // 435

} // namespace workshop
