#pragma once
// The sound libraries (SDL2, SDL2_mixer and FluidSynth), opened the first
// time a sound, a tune or a question about them needs them rather than when
// the program starts: loading them and what they pull in costs a start
// without sound as much as Qt's own start, and most starts play nothing
// before the first picture is shown. Only the audio code uses this table.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace platform::sound {

// The functions the audio code calls, by their own names.
struct Library {
#define VORLIN_SOUND_FUNCTION(name) decltype(&::name) name = nullptr;
#include "platform/sound_functions.h"
#undef VORLIN_SOUND_FUNCTION
};

// Opens the libraries once; null when one of them or one of the functions
// is missing (then there is no sound, as without a device).
const Library* library();

} // namespace platform::sound
