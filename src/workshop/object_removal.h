#pragma once
// Removing the selected object's lines: all of it (its moves back to its
// start line, the start line and its definition), its moves in this frame,
// or its last pose change in this frame.

#include "workshop/workshop.h"

namespace workshop {

void remove_item(Workshop& w);      // 409
void remove_movement(Workshop& w);  // 416
void remove_pose(Workshop& w);      // 442

} // namespace workshop
