#pragma once
// The settings the frame editor starts with: the remembered hold line
// (LastHold) and NoSound.

#include "workshop/frame_editor.h"

namespace workshop {

// LastHold (the default hold line when empty, absent or longer than a hold line
// can be) and NoSound (0 or no_sound_on) from the settings.
void read_frame_settings(FrameEditor& editor);

} // namespace workshop
