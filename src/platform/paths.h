#pragma once
// Where things are: the program's own file, the directory that stands in for
// the Windows directory, the system directory, and the current directory.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The full path of the running program's file (from /proc/self/exe).
std::string program_path();

// The directory of the program's file, without a trailing slash.
std::string program_dir();

// The stand-in for the Windows directory, where the program keeps files
// such as its silent sound: $VORLIN_WINDIR when set, else
// $XDG_DATA_HOME/vorlin (~/.local/share/vorlin when unset). Created on first
// use; no trailing slash.
std::string windows_dir();

// The stand-in for the system directory: the program's directory.
std::string system_dir();

// The current directory (the old "current drive and directory"), without a
// trailing slash except for the root.
std::string current_dir();

// Makes `dir` the current directory (letter case resolved as for files).
// Returns false when it does not exist or cannot be entered.
bool change_dir(std::string_view dir);

// The user's home directory ($HOME, "/" when unset), and the desktop's
// folders for the user's data and settings: $XDG_DATA_HOME and
// $XDG_CONFIG_HOME when set, else ~/.local/share and ~/.config. No
// trailing slash; nothing is created.
std::string home_dir();
std::string data_home();
std::string config_home();
// The desktop's shared data folders: $XDG_DATA_DIRS split at its colons,
// else /usr/local/share and /usr/share. No trailing slashes.
std::vector<std::string> data_dirs();

// Joins a directory and a name with one slash.
std::string join_path(std::string_view dir, std::string_view name);

} // namespace platform
