#pragma once
// Profile strings: the settings file of the program, an INI file with
// sections and keys compared without letter case. It lives at
// $XDG_CONFIG_HOME/vorlin/win.ini (~/.config when unset); VORLIN_INI names
// another file. Every call reads or rewrites the file, so two programs (or a
// test and the program) always see the same settings.

#include <string>
#include <string_view>

namespace platform {

std::string profile_path();

// The value of `key` in `section`, or `fallback` when absent; at most
// `max_chars` characters are returned (a buffer of max_chars + 1 in the old API).
std::string get_profile_string(std::string_view section, std::string_view key,
                               std::string_view fallback, std::size_t max_chars = 255);

// The leading decimal number of the value (an optional minus sign allowed);
// `fallback` when the key is absent or the value does not start with a digit.
int get_profile_int(std::string_view section, std::string_view key, int fallback);

// Writes `value` under `key`, creating the section and the file as needed.
// Returns false when the file could not be written.
bool write_profile_string(std::string_view section, std::string_view key, std::string_view value);

// The same for an INI file of its own (the old private profile calls):
// `file` names it exactly as a path; reading looks it up without letter case.
std::string get_private_profile_string(std::string_view file, std::string_view section, std::string_view key,
                                       std::string_view fallback, std::size_t max_chars = 255);
bool write_private_profile_string(std::string_view file, std::string_view section, std::string_view key,
                                  std::string_view value);

} // namespace platform
