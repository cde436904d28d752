/*
 * Chooses the player for a frame's sound from the last three letters of its name; the dot is not
 * checked.
 */
#include "workshop/frame_sound.h"

#include "platform/audio.h"
#include "platform/media.h"

#include <cctype>
#include <string>

namespace workshop {

namespace {

// `end` must be upper case, since only the name's letters are raised: "song.wav" matches "WAV",
// never "wav".
bool ends_with_nocase(std::string_view name, std::string_view end)
{
    if (name.size() < end.size()) return false;
    const std::string_view tail = name.substr(name.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(tail[i])) != end[i]) return false;
    return true;
}

} // namespace

void play_frame_sound(std::string_view name)
{
    if (ends_with_nocase(name, "WAV"))
        platform::play_sound(name, true);
    else if (ends_with_nocase(name, "MID"))
        platform::media_command("play " + std::string(name));
}

} // namespace workshop
