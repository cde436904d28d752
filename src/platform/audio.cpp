// Sound and music through SDL2_mixer, and the media-control interpreter
// that answers with what the library can really play here.
#include "platform/audio.h"
#include "platform/audio_recorder.h"

#include "platform/file.h"
#include "platform/media.h"

#include "platform/sound_library.h"

#include <dlfcn.h>
#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// The sound libraries, once a caller has seen that sound::library() opened
// them.
const sound::Library& sdl() { return *sound::library(); }

struct ChunkFree { void operator()(Mix_Chunk* c) const { sdl().Mix_FreeChunk(c); } };
struct MusicFree { void operator()(Mix_Music* m) const { sdl().Mix_FreeMusic(m); } };
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
using Music = std::unique_ptr<Mix_Music, MusicFree>;

struct Playing {
    int channel = -1;
    Chunk chunk;
};

struct Audio {
    bool tried = false;
    bool open = false;
    std::vector<Playing> sounds;   // chunks stay alive while their channel plays
    Music music;
};

Audio& audio()
{
    static Audio a;
    return a;
}

// The ALSA library, when SDL uses it, prints every failed lookup of a
// sound card to stderr; on a machine without sound that is a screenful at
// start-up. Its errors are dropped instead: failing to open the device is
// reported by SDL already, and the program then goes on without sound.
extern "C" void drop_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa_errors()
{
    struct Library {
        void* handle = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        ~Library()
        {
            if (handle) ::dlclose(handle);
        }
    };
    static Library alsa;   // kept loaded: SDL opens the same library later
    if (!alsa.handle) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(::dlsym(alsa.handle, "snd_lib_error_set_handler"));
    if (set) set(drop_alsa_error);
}

// Set by prefer_silent_audio, which comes before the libraries are opened.
bool silent_preferred = false;

// Opens the audio device once; with no device every call reports failure.
bool audio_open()
{
    Audio& a = audio();
    if (a.tried) return a.open;
    a.tried = true;
    if (!sound::library()) return false;
    if (silent_preferred) sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    // MIDI goes through FluidSynth and its soundfont. SDL_mixer's built-in
    // Timidity starts even without patches and then loads every tune but
    // plays silence, which would make "can play" a lie; it stays off unless
    // the environment asks for it (SDL_MIXER_DISABLE_TIMIDITY=0).
    sdl().SDL_SetHintWithPriority("SDL_MIXER_DISABLE_TIMIDITY", "1", SDL_HINT_DEFAULT);
    // Interrupt and terminate signals keep their usual meaning: SDL would
    // otherwise catch them and wait for an event loop of its own to ask.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silence_alsa_errors();
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdl().Mix_Init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (sdl().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl().Mix_AllocateChannels(16);
    a.open = true;
    return true;
}

void collect_finished()
{
    std::erase_if(audio().sounds, [](const Playing& p) { return p.channel < 0 || !sdl().Mix_Playing(p.channel); });
}

// A tune of one short note, type 0: enough to find out whether MIDI loads.
const unsigned char probe_midi[] = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 12,
    0x00, 0x90, 60, 1,      // note on, middle C, quietly
    0x60, 0x80, 60, 0,      // a quarter later, note off
    0x00, 0xFF, 0x2F, 0x00, // end of track
};

bool midi_plays()
{
    if (!audio_open()) return false;
    SDL_RWops* rw = sdl().SDL_RWFromConstMem(probe_midi, sizeof probe_midi);
    if (!rw) return false;
    Music m(sdl().Mix_LoadMUSType_RW(rw, MUS_MID, 1));
    return m != nullptr;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::string extension(const std::string& name)
{
    const auto dot = name.rfind('.');
    const auto slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return lower(name.substr(dot + 1));
}

enum class Kind { none, sound, midi, music };

Kind kind_of(const std::string& name)
{
    const std::string ext = extension(name);
    if (ext == "wav") return Kind::sound;
    if (ext == "mid" || ext == "midi" || ext == "rmi") return Kind::midi;
    if (ext == "ogg" || ext == "mp3" || ext == "flac") return Kind::music;
    return Kind::none;
}

bool kind_plays(Kind k)
{
    switch (k) {
    case Kind::sound: return audio_open();
    case Kind::midi: return midi_plays();
    case Kind::music: return audio_open();
    case Kind::none: return false;
    }
    return false;
}

// Splits a command into words; a word in double quotes may hold blanks.
std::vector<std::string> words_of(std::string_view command)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
        if (i >= command.size()) break;
        std::string w;
        if (command[i] == '"') {
            ++i;
            while (i < command.size() && command[i] != '"') w += command[i++];
            if (i < command.size()) ++i;
        } else {
            while (i < command.size() && command[i] != ' ' && command[i] != '\t') w += command[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

bool is(const std::string& word, const char* expected) { return ::strcasecmp(word.c_str(), expected) == 0; }

MediaReply play_file(const std::string& given)
{
    const std::string name = resolve_path(given);
    if (!file_exists(name)) return {media_error::file_not_found, {}};
    const Kind k = kind_of(name);
    if (k == Kind::none) return {media_error::cannot_play_type, {}};
    if (recording::active() && k == Kind::sound)
        return recording::add_sound(name) ? MediaReply{} : MediaReply{media_error::play_failed, {}};
    if (recording::active() && k == Kind::midi)
        return recording::add_tune(name) ? MediaReply{} : MediaReply{media_error::cannot_play_type, {}};
    if (!audio_open()) return {media_error::no_device, {}};
    if (k == Kind::sound) {
        collect_finished();
        Chunk chunk(sdl().Mix_LoadWAV(name.c_str()));
        if (!chunk) return {media_error::play_failed, {}};
        const int channel = sdl().Mix_PlayChannel(-1, chunk.get(), 0);
        if (channel < 0) return {media_error::play_failed, {}};
        audio().sounds.push_back(Playing{channel, std::move(chunk)});
        return {};
    }
    Music m(sdl().Mix_LoadMUS(name.c_str()));
    if (!m) return {k == Kind::midi ? media_error::cannot_play_type : media_error::play_failed, {}};
    audio().music.reset();   // stops the tune before
    if (sdl().Mix_PlayMusic(m.get(), 0) != 0) return {media_error::play_failed, {}};
    audio().music = std::move(m);
    return {};
}

MediaReply interpret(std::string_view command)
{
    const std::vector<std::string> w = words_of(command);
    if (w.empty()) return {media_error::unknown_command, {}};
    if (is(w[0], "capability")) {
        if (w.size() < 4 || !is(w[w.size() - 2], "can") || !is(w.back(), "play"))
            return {media_error::unknown_command, {}};
        std::string device;
        for (std::size_t i = 1; i + 2 < w.size(); ++i) device += (i > 1 ? " " : "") + w[i];
        if (is(device, "sequencer")) return {media_error::none, midi_plays() ? "true" : "false"};
        if (!file_exists(device)) return {media_error::file_not_found, {}};
        return {media_error::none, kind_plays(kind_of(resolve_path(device))) ? "true" : "false"};
    }
    if (is(w[0], "play")) {
        if (w.size() < 2) return {media_error::missing_parameter, {}};
        std::string name;
        for (std::size_t i = 1; i < w.size(); ++i) name += (i > 1 ? " " : "") + w[i];
        return play_file(name);
    }
    if (is(w[0], "stop")) {
        if (w.size() < 2) return {media_error::missing_parameter, {}};
        stop_all_sound();
        return {};
    }
    return {media_error::unknown_command, {}};
}

std::uint32_t little32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Whether `name` is a RIFF WAVE file whose data chunk, found among the
// chunks in its first 4 KB, is empty. Anything else is left to the mixer.
bool wav_without_samples(const std::string& name)
{
    File f = File::open_read(name);
    unsigned char head[4096];
    const std::size_t got = f ? f.read(head, sizeof head) : 0;
    if (got < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
    std::size_t at = 12;
    while (at + 8 <= got) {
        const std::uint32_t size = little32(head + at + 4);
        if (std::memcmp(head + at, "data", 4) == 0) return size == 0;
        if (size > got) return false;
        at += 8 + size + (size & 1);
    }
    return false;
}

std::function<bool(std::string_view, bool)>& sound_handler()
{
    static std::function<bool(std::string_view, bool)> h;
    return h;
}

} // namespace

void install_sdl_media() { set_media_handler(interpret); }

void prefer_silent_audio() { silent_preferred = true; }

bool play_sound(std::string_view path, bool asynchronous)
{
    if (sound_handler()) return sound_handler()(path, asynchronous);
    const std::string name = resolve_path(path);
    if (recording::active()) return recording::add_sound(name);
    // Every player reset plays the silent sound: it needs no device, so
    // sound does not start for it.
    if (wav_without_samples(name)) return true;
    if (!audio_open()) return false;
    collect_finished();
    Chunk chunk(sdl().Mix_LoadWAV(name.c_str()));
    if (!chunk) return false;
    if (chunk->alen == 0) return true;   // a sound without samples plays nothing
    const int channel = sdl().Mix_PlayChannel(-1, chunk.get(), 0);
    if (channel < 0) return false;
    if (!asynchronous) {
        // Wait for the end, but never much longer than the sound lasts.
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        sdl().Mix_QuerySpec(&frequency, &format, &channels);
        const int bytes_per_second = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        const Uint64 limit = sdl().SDL_GetTicks64() + 1000 +
            (bytes_per_second > 0 ? static_cast<Uint64>(chunk->alen) * 1000 / static_cast<Uint64>(bytes_per_second) : 0);
        while (sdl().Mix_Playing(channel) && sdl().SDL_GetTicks64() < limit) sdl().SDL_Delay(5);
        sdl().Mix_HaltChannel(channel);
        return true;
    }
    audio().sounds.push_back(Playing{channel, std::move(chunk)});
    return true;
}

void stop_all_sound()
{
    recording::stop_all();
    if (!audio().open) return;
    sdl().Mix_HaltChannel(-1);
    sdl().Mix_HaltMusic();
    collect_finished();
}


SoundRecorder::SoundRecorder(bool answer) : before_(sound_handler())
{
    sound_handler() = [this, answer](std::string_view path, bool asynchronous) {
        calls_.push_back({std::string(path), asynchronous});
        return answer;
    };
}

SoundRecorder::~SoundRecorder() { sound_handler() = std::move(before_); }

} // namespace platform
