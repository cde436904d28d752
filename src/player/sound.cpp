#include "player/sound.h"

#include "player/player.h"
#include "platform/safe_open.h"
#include "player/temp_files.h"

#include "cardfile/card_reader.h"

#include "platform/audio.h"
#include "platform/file.h"
#include "platform/media.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <cctype>

namespace player {

namespace {

// The media commands answer into a buffer of 20 characters (19 and its end);
// error texts come through one of 256.
constexpr std::size_t reply_chars = 19;
constexpr std::size_t error_text_chars = 255;

// A card that plays the same file over and over leaves the same status each
// time: the settings file is rewritten only when the status changes.
void write_midi_status(std::string_view text)
{
    if (platform::get_profile_string(settings_section, midi_status_key, "", error_text_chars + text.size()) == text)
        return;
    platform::write_profile_string(settings_section, midi_status_key, text);
}

// "play NAME", its error text written to MidiStatus; the media result.
unsigned play_media(std::string_view name)
{
    const platform::MediaReply r = platform::media_command("play " + std::string(name), reply_chars);
    write_midi_status(platform::media_error_text(r.error, error_text_chars));
    return r.error;
}

void play_other_media(std::string_view name)
{
    const std::string capability = "capability " + std::string(name) + " can play ";
    const platform::MediaReply answer = platform::media_command(capability, reply_chars);
    if (!answer.text.empty() && std::toupper(static_cast<unsigned char>(answer.text.front())) == 'F') {
        write_midi_status(capability + " = false");
        return;
    }
    if (play_media(name) != platform::media_error::none) platform::open_with_associated_program(name);
}

bool ends_with_nocase(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
    return true;
}

} // namespace

bool midi_unavailable(Player& p)
{
    PlayerRun& run = p.run;
    if (!run.midi_answer) run.midi_answer = run.midi_probe ? run.midi_probe() : false;
    return *run.midi_answer;
}

void play_extracted(Player& p, std::string_view name, std::string_view tag)
{
    switch (cardfile::hand_on_kind(tag)) {
    case cardfile::HandOn::sound: platform::play_sound(name, true); return;
    case cardfile::HandOn::unpack_only:
    case cardfile::HandOn::picture: return;
    case cardfile::HandOn::music:
        if (midi_unavailable(p)) {
            write_midi_status(midi_cannot_play_text);
            return;
        }
        // Played once as music, then once more as media: the status left is
        // that of the second request.
        play_media(name);
        play_other_media(name);
        return;
    case cardfile::HandOn::media: play_other_media(name); return;
    }
}

std::uint32_t preview_sound(std::string_view name)
{
    if (platform::get_profile_int(settings_section, no_sound_key, 0) != 0) return 0;
    if (ends_with_nocase(name, "WAV")) return platform::play_sound(name, true) ? 1 : 0;
    if (ends_with_nocase(name, "MID"))
        return platform::media_command("play " + std::string(name), reply_chars).error;
    return 0;
}

const std::array<std::uint8_t, 44>& silent_sound_bytes()
{
    static constexpr std::array<std::uint8_t, 44> bytes = {
        'R', 'I', 'F', 'F', 36, 0, 0, 0,          // size of what follows
        'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
        16, 0, 0, 0,                              // format chunk size
        1, 0,                                     // PCM
        1, 0,                                     // one channel
        0x22, 0x56, 0, 0,                         // 22 050 samples a second
        0x44, 0xAC, 0, 0,                         // 44 100 bytes a second
        2, 0,                                     // block alignment
        16, 0,                                    // bits per sample
        'd', 'a', 't', 'a', 0, 0, 0, 0,           // no samples
    };
    return bytes;
}

std::string silent_sound_path() { return platform::join_path(platform::windows_dir(), silent_sound_name); }

void prepare_silence(Player& p)
{
    const std::string path = silent_sound_path();
    if (!platform::file_exists(path)) {
        const auto& b = silent_sound_bytes();
        if (platform::write_whole_file(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size())))
            p.run.temp_files.note_created_file(path);
    }
    if (!p.window.shows_frame_editor()) platform::play_sound(path, false);
}

} // namespace player
