#pragma once
// Help > Play sounds: the frame editor's sounds on or off, kept as NoSound.

#include "workshop/workshop.h"

namespace workshop {

void toggle_sounds(Workshop& w);  // 407

} // namespace workshop
