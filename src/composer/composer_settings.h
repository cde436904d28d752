#pragma once
// The settings the composer's file commands read and write, in section
// "Mirawen" of the settings file.

#include "platform/profile.h"

#include <string>
#include <string_view>

namespace composer::settings {

inline constexpr std::string_view section = "Mirawen";
inline constexpr std::string_view last_card = "LastCard";     // the playlist's name, without folder and extension
inline constexpr std::string_view open_card = "OpenCard";     // the card name the name question offers
inline constexpr std::string_view last_dir = "LastDir";       // where the open dialogs start
inline constexpr std::string_view midi_status = "MidiStatus"; // the last media-control answer

inline std::string read(std::string_view key, std::string_view fallback = {})
{
    return platform::get_profile_string(section, key, fallback, 255);
}
// Paths are kept whole.
inline std::string read_path(std::string_view key, std::string_view fallback = {})
{
    return platform::get_profile_string(section, key, fallback, 4095);
}
inline void write(std::string_view key, std::string_view value) { platform::write_profile_string(section, key, value); }

} // namespace composer::settings
