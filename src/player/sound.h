#pragma once
// Sounds and music a card carries, and the composer's sound previews.
//
// A file the step reader unpacks is played by its tag: a WAV sound at once
// through the simple sound call; MIDI music and any other media through the
// media-control commands ("play NAME", "capability NAME can play "); a file
// those cannot play is offered to the desktop's application for it, under
// the safe-open rule (platform/safe_open.h). Every MIDI and media outcome is written
// to the MidiStatus setting for the user to look at: "midi can't play", the
// capability command followed by " = false", or the error text of the last
// play. Sounds are never stopped by the player.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace player {

class Player;

// The MidiStatus setting, in the program's settings section.
inline constexpr std::string_view settings_section = "Mirawen";
inline constexpr std::string_view midi_status_key = "MidiStatus";
inline constexpr std::string_view no_sound_key = "NoSound";
inline constexpr std::string_view midi_cannot_play_text = "midi can't play";

// Whether the MIDI sequencer said it cannot play: the start-up probe
// (PlayerRun::midi_probe), asked once when first needed; false without one.
bool midi_unavailable(Player& p);

// Plays a file the step reader has just unpacked or meets again; `tag` is
// its tag with the first letter in upper case ("WAV", "MID", "AVI").
// Programs and registration files ("EXE", "REG") are only unpacked; a
// bitmap is shown by the step reader and not played.
void play_extracted(Player& p, std::string_view name, std::string_view tag);

// The composer's and the Vazere Zidirire's sound for a frame: nothing (0)
// when NoSound is set; for a name ending in "WAV" (any case) the sound
// call's result (1 played, 0 not); for "MID" the media result of
// "play NAME" (0 success, else its error number); 0 for anything else.
std::uint32_t preview_sound(std::string_view name);

// The silent sound file: a RIFF WAVE of 44 bytes, PCM, one channel, 22 050
// samples a second, 16 bits, no samples.
inline constexpr std::string_view silent_sound_name = "~null.wav";
const std::array<std::uint8_t, 44>& silent_sound_bytes();
// Its place: the Windows directory stand-in.
std::string silent_sound_path();

// Part of the full player reset: creates the silent sound file when none
// of that name is there (a failure is ignored; one there already is not
// rewritten) and, unless the Vazere Zidirire is on screen, plays it to its
// end.
void prepare_silence(Player& p);

} // namespace player
