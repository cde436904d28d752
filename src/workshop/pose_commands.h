#pragma once
// What the selected object does next: its next pose or another pose group,
// how long each pose holds, and whether the user may drag it.

#include "workshop/workshop.h"

namespace workshop {

void pose_next(Workshop& w);        // 424
void pose_next_group(Workshop& w);  // 430
void pose_time(Workshop& w);        // 428
void grabbable(Workshop& w);        // 423

} // namespace workshop
