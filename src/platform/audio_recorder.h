#pragma once
// Internal to the audio library: what the sound call and the media
// interpreter hand to a running recording (see audio.h).

#include <string>

namespace platform::recording {

bool active();
// A WAV file starting now. False when it cannot be read or 16 sounds play.
bool add_sound(const std::string& path);
// A MIDI tune starting now, ending the one before. False when it cannot be
// rendered (no soundfont loads).
bool add_tune(const std::string& path);
// Everything sounding stops now.
void stop_all();

} // namespace platform::recording
