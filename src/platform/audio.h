#pragma once
// Sound through SDL2_mixer: the simple sound call and the media-control
// interpreter of platform/media.h. The audio device is opened on first use;
// with no device there is no sound and no error box (the calls report false).
// Tests run with SDL_AUDIODRIVER=dummy; MIDI goes through FluidSynth with the
// soundfont SDL_SOUNDFONTS names (SDL_FORCE_SOUNDFONTS=1 makes SDL use it).

#include <string_view>

namespace platform {

// Makes the SDL2_mixer interpreter the active media handler. Both platforms
// call this when they start; calling it again changes nothing.
void install_sdl_media();

// Plays a WAV file: asynchronously returns at once, otherwise returns when
// it has played. A file with no samples plays nothing and succeeds.
// False when the file cannot be read or no audio device opens.
bool play_sound(std::string_view path, bool asynchronous);

// Stops every sound and the music; closes nothing.
void stop_all_sound();

} // namespace platform
