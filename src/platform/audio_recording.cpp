// Recording what plays on the active clock instead of the device: WAV
// sounds converted to the recording's format with SDL, MIDI tunes rendered
// by FluidSynth, mixed block by block as time moves on.
#include "platform/audio.h"
#include "platform/audio_recorder.h"

#include "platform/clock.h"
#include "platform/file.h"

#include "platform/sound_library.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace platform {

namespace {

// The sound libraries, once a caller has seen that sound::library() opened
// them.
const sound::Library& sdl() { return *sound::library(); }

constexpr int channels = 2;
constexpr std::size_t block_frames = 256;
// As many sounds as the device mixes at once.
constexpr std::size_t max_sounds = 16;

std::int16_t clip(std::int32_t v) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767)); }

// A WAV file whole, in the recording's format.
std::optional<std::vector<std::int16_t>> load_sound(const std::string& path)
{
    if (!sound::library()) return std::nullopt;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!sdl().SDL_LoadWAV_RW(sdl().SDL_RWFromFile(path.c_str(), "rb"), 1, &spec, &buffer, &length)) return std::nullopt;
    std::unique_ptr<Uint8, decltype(sound::Library::SDL_FreeWAV)> wav(buffer, sdl().SDL_FreeWAV);
    std::unique_ptr<SDL_AudioStream, decltype(sound::Library::SDL_FreeAudioStream)> stream(
        sdl().SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, recording_rate),
        sdl().SDL_FreeAudioStream);
    if (!stream) return std::nullopt;
    if (sdl().SDL_AudioStreamPut(stream.get(), wav.get(), static_cast<int>(length)) != 0) return std::nullopt;
    if (sdl().SDL_AudioStreamFlush(stream.get()) != 0) return std::nullopt;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sdl().SDL_AudioStreamAvailable(stream.get())) / 2);
    const int got = sdl().SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size() * 2));
    if (got < 0) return std::nullopt;
    samples.resize(static_cast<std::size_t>(got) / 2 / channels * channels);
    return samples;
}

struct Sound {
    std::vector<std::int16_t> samples;
    std::size_t at = 0;   // next sample
};

void quiet_fluidsynth()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) sdl().fluid_set_log_function(level, nullptr, nullptr);
}

struct SettingsFree { void operator()(fluid_settings_t* s) const { sdl().delete_fluid_settings(s); } };
struct SynthFree { void operator()(fluid_synth_t* s) const { sdl().delete_fluid_synth(s); } };
struct PlayerFree { void operator()(fluid_player_t* p) const { sdl().delete_fluid_player(p); } };

// A tune being rendered: a synthesiser of its own, loaded with the
// soundfonts SDL_mixer would use, and its player. A new tune gets a new one,
// so nothing of the one before (not even its reverberation) sounds on.
class Tune {
public:
    static std::unique_ptr<Tune> start(const std::string& path)
    {
        if (!sound::library()) return nullptr;
        // Read now: the player reads its file only as it renders, and the
        // file may be gone by then.
        const auto bytes = read_whole_file(path);
        if (!bytes) return nullptr;
        auto t = std::unique_ptr<Tune>(new Tune);
        if (!t->load() || !t->play(*bytes)) return nullptr;
        return t;
    }

    // Renders `frames` frames into `out` (interleaved). False once the
    // player is done and the last note has died away.
    bool render(std::int16_t* out, std::size_t frames)
    {
        float left[block_frames];
        float right[block_frames];
        sdl().fluid_synth_write_float(synth_.get(), static_cast<int>(frames), left, 0, 1, right, 0, 1);
        for (std::size_t i = 0; i < frames; ++i) {
            out[2 * i] = clip(static_cast<std::int32_t>(std::lrint(left[i] * 32767.0f)));
            out[2 * i + 1] = clip(static_cast<std::int32_t>(std::lrint(right[i] * 32767.0f)));
        }
        return sdl().fluid_player_get_status(player_.get()) != FLUID_PLAYER_DONE ||
               sdl().fluid_synth_get_active_voice_count(synth_.get()) != 0;
    }

private:
    Tune() = default;

    bool load()
    {
        quiet_fluidsynth();
        settings_.reset(sdl().new_fluid_settings());
        if (!settings_) return false;
        sdl().fluid_settings_setnum(settings_.get(), "synth.sample-rate", recording_rate);
        // The tune's time is counted in rendered samples, not on the wall clock.
        sdl().fluid_settings_setstr(settings_.get(), "player.timing-source", "sample");
        sdl().fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
        synth_.reset(sdl().new_fluid_synth(settings_.get()));
        if (!synth_ || !load_soundfonts()) return false;
        // SDL_mixer plays music at full volume as a gain of 1.
        sdl().fluid_synth_set_gain(synth_.get(), 1.0f);
        return true;
    }

    bool play(const std::string& bytes)
    {
        player_.reset(sdl().new_fluid_player(synth_.get()));
        return player_ && sdl().fluid_player_add_mem(player_.get(), bytes.data(), bytes.size()) == FLUID_OK &&
               sdl().fluid_player_play(player_.get()) == FLUID_OK;
    }

    bool load_soundfonts()
    {
        bool loaded = false;
        if (const char* paths = sdl().Mix_GetSoundFonts()) {
            const std::string list(paths);
            std::size_t start = 0;
            while (start <= list.size()) {
                std::size_t end = list.find_first_of(":;", start);
                if (end == std::string::npos) end = list.size();
                const std::string one = list.substr(start, end - start);
                if (!one.empty() && sdl().fluid_synth_sfload(synth_.get(), one.c_str(), 1) != FLUID_FAILED) loaded = true;
                start = end + 1;
            }
        }
        if (!loaded) {
            char* fallback = nullptr;
            if (sdl().fluid_settings_dupstr(settings_.get(), "synth.default-soundfont", &fallback) == FLUID_OK && fallback) {
                loaded = sdl().fluid_synth_sfload(synth_.get(), fallback, 1) != FLUID_FAILED;
                sdl().fluid_free(fallback);
            }
        }
        return loaded;
    }

    // Destroyed in reverse: the player before its synthesiser, that before its settings.
    std::unique_ptr<fluid_settings_t, SettingsFree> settings_;
    std::unique_ptr<fluid_synth_t, SynthFree> synth_;
    std::unique_ptr<fluid_player_t, PlayerFree> player_;
};

class Recorder {
public:
    explicit Recorder(std::uint32_t limit_ms)
        : origin_ms_(milliseconds_now()), limit_frames_(frame_of(std::min(limit_ms, max_recording_ms)))
    {
    }

    bool add_sound(const std::string& path)
    {
        catch_up();
        std::erase_if(sounds_, [](const Sound& s) { return s.at >= s.samples.size(); });
        if (sounds_.size() >= max_sounds) return false;
        auto samples = load_sound(path);
        if (!samples) return false;
        // What would fall past the limit is never mixed: it is not kept.
        const std::uint64_t room = (limit_frames_ - frames_done()) * channels;
        if (samples->size() > room) samples->resize(static_cast<std::size_t>(room));
        if (!samples->empty()) sounds_.push_back(Sound{std::move(*samples), 0});
        return true;
    }

    bool add_tune(const std::string& path)
    {
        catch_up();
        tune_ = Tune::start(path);
        return tune_ != nullptr;
    }

    void stop_all()
    {
        catch_up();
        sounds_.clear();
        tune_.reset();
    }

    AudioRecording finish(std::uint64_t end_ms)
    {
        advance_to(std::min(frame_of(end_ms), limit_frames_));
        // On to the end of the last sound, or block by block while a tune sounds.
        while (sounding() && frames_done() < limit_frames_)
            advance_to(frames_done() + (tune_ ? block_frames : longest_sound_left()));
        return std::move(recording_);
    }

private:
    static std::uint64_t frame_of(std::uint64_t ms) { return ms * recording_rate / 1000; }

    std::uint64_t frames_done() const { return recording_.frames(); }

    bool sounding() const { return tune_ || longest_sound_left() > 0; }

    std::uint64_t longest_sound_left() const
    {
        std::size_t left = 0;
        for (const Sound& s : sounds_) left = std::max(left, (s.samples.size() - s.at) / channels);
        return left;
    }

    // Mixes everything up to the clock's present moment.
    void catch_up()
    {
        const std::uint64_t now = milliseconds_now();
        advance_to(std::min(frame_of(now > origin_ms_ ? now - origin_ms_ : 0), limit_frames_));
    }

    void advance_to(std::uint64_t frame)
    {
        frame = std::min(frame, limit_frames_);
        while (frames_done() < frame) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block_frames, frame - frames_done()));
            const std::size_t base = recording_.samples.size();
            recording_.samples.resize(base + n * channels, 0);
            std::int16_t* out = recording_.samples.data() + base;
            if (tune_ && !tune_->render(out, n)) tune_.reset();
            for (Sound& s : sounds_) {
                const std::size_t take = std::min(n * channels, s.samples.size() - s.at);
                for (std::size_t i = 0; i < take; ++i) out[i] = clip(std::int32_t{out[i]} + s.samples[s.at + i]);
                s.at += take;
            }
        }
    }

    std::uint64_t origin_ms_;
    std::uint64_t limit_frames_;
    AudioRecording recording_;
    std::vector<Sound> sounds_;
    std::unique_ptr<Tune> tune_;
};

std::unique_ptr<Recorder>& recorder()
{
    static std::unique_ptr<Recorder> r;
    return r;
}

void put16(std::string& b, unsigned v)
{
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

} // namespace

namespace recording {

bool active() { return recorder() != nullptr; }
bool add_sound(const std::string& path) { return recorder() && recorder()->add_sound(path); }
bool add_tune(const std::string& path) { return recorder() && recorder()->add_tune(path); }
void stop_all()
{
    if (recorder()) recorder()->stop_all();
}

} // namespace recording

void start_audio_recording(std::uint32_t limit_ms) { recorder() = std::make_unique<Recorder>(limit_ms); }

bool is_recording_audio() { return recording::active(); }

AudioRecording stop_audio_recording(std::uint64_t end_ms)
{
    if (!recorder()) return {};
    AudioRecording r = recorder()->finish(end_ms);
    recorder().reset();
    return r;
}

bool write_wav_file(const AudioRecording& recording, std::string_view path)
{
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(recording.samples.size() * 2);
    std::string bytes = "RIFF";
    put32(bytes, 36 + data_bytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);   // PCM
    put16(bytes, channels);
    put32(bytes, recording_rate);
    put32(bytes, recording_rate * channels * 2);
    put16(bytes, channels * 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, data_bytes);
    bytes.reserve(bytes.size() + data_bytes);
    for (std::int16_t s : recording.samples) put16(bytes, static_cast<std::uint16_t>(s));
    return write_whole_file(path, bytes);
}

} // namespace platform
