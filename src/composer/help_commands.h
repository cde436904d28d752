#pragma once
// The Help, Info and Create menus: the User's Guide, the introduction
// dialog WELCOME, the last MIDI status, and starting the desktop's
// application for a new picture or sound.

#include <string_view>

namespace composer {

struct ComposerState;

inline constexpr std::string_view guide_file = "mirawen.html";
inline constexpr std::string_view guide_missing_text =
    "The User's Guide is not installed: above file is missing.";
inline constexpr std::string_view cant_load_text = " - can't load application";
inline constexpr std::string_view midi_status_caption = "Last MIDI status message:";

void show_users_guide();                       // 950
void show_introduction(ComposerState& s);                      // 902
void show_midi_status();                       // 901
// 904, 908, 905: makes an empty "~.bmp", "~.gif" or "~.wav" and starts
// the desktop's default application for that kind of file.
void create_file_for_application(int command);

void set_help_commands(ComposerState& s);

} // namespace composer
