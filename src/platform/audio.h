#pragma once
// Sound through SDL2_mixer: the simple sound call and the media-control
// interpreter of platform/media.h. The sound libraries are loaded and the
// audio device is opened on first use (never at start);
// with no device there is no sound and no error box (the calls report false).
// Tests run with SDL_AUDIODRIVER=dummy; MIDI goes through FluidSynth with the
// soundfont SDL_SOUNDFONTS names (SDL_FORCE_SOUNDFONTS=1 makes SDL use it).
//
// What plays can also be recorded instead of heard (below): the headless
// platform's batch render uses that to check sound without a sound card.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Makes the SDL2_mixer interpreter the active media handler. Both platforms
// call this when they start; calling it again changes nothing.
void install_sdl_media();

// Asks for SDL's silent driver when the device is first opened, unless
// SDL_AUDIODRIVER names a driver. The headless platform calls it.
void prefer_silent_audio();

// Plays a WAV file: asynchronously returns at once, otherwise returns when
// it has played. A file with no samples plays nothing and succeeds.
// False when the file cannot be read or no audio device opens.
bool play_sound(std::string_view path, bool asynchronous);

// Stops every sound and the music; closes nothing.
void stop_all_sound();

// For tests and fuzzing: records every play_sound call instead of playing
// it and answers `answer`. Restores the sound call when destroyed.
class SoundRecorder {
public:
    struct Call {
        std::string path;
        bool asynchronous = false;
    };
    explicit SoundRecorder(bool answer = true);
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
    std::function<bool(std::string_view, bool)> before_;
};

// ---- Recording what plays --------------------------------------------
// While a recording runs, WAV sounds (the sound call, or "play" of a WAV
// file) and MIDI music ("play" of a MIDI file) go into it instead of to the
// device, each placed at the moment it starts on the active clock (the
// virtual clock when headless), mixed the way the device mixes: 44 100
// frames a second, 16-bit stereo, the music first and each sound added over
// it with clipping, at most 16 sounds at once, a new tune ending the one
// before. A synchronous sound call returns at once (the clock is not
// moved). Music of other kinds still plays on the device and is not
// recorded. MIDI is rendered with FluidSynth and the soundfont SDL_mixer
// would use, block by block, so the length of a tune costs only what is
// recorded of it.

inline constexpr int recording_rate = 44100;
// No recording holds more than five minutes (53 MB).
inline constexpr std::uint32_t max_recording_ms = 300000;

struct AudioRecording {
    std::vector<std::int16_t> samples;   // interleaved left, right
    std::size_t frames() const { return samples.size() / 2; }
};

// Starts a recording at the clock's present moment, reaching at most
// `limit_ms` (and max_recording_ms) past it. A recording already running
// is dropped first.
void start_audio_recording(std::uint32_t limit_ms);
bool is_recording_audio();

// Ends the recording at `end_ms` after its start; sounds and music still
// sounding then are recorded on to their end, up to the limit (the player
// never stops a sound when a card ends). Empty when none was running.
AudioRecording stop_audio_recording(std::uint64_t end_ms);

// Writes a recording as a 16-bit stereo PCM WAV file at 44 100 Hz, beside
// `path` and then renamed there. False when it could not be written.
bool write_wav_file(const AudioRecording& recording, std::string_view path);

} // namespace platform
