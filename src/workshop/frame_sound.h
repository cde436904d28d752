#pragma once
// The sound or music a frame names, played when the frame is shown.

#include <string_view>

namespace workshop {

// WAV asynchronously, MIDI through "play NAME"; nothing for other kinds.
void play_frame_sound(std::string_view name);

} // namespace workshop
