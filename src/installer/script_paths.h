#pragma once
// Paths as install scripts write them, and the files they name here.
//
// A script keeps its paths as written: backslashes as separators and a
// drive letter in front ("C:\VORLIN"). Only when a path is opened is it
// turned into a path of this system: a drive letter at the start names the
// user's home directory (so "C:\VORLIN" is ~/VORLIN), backslashes become
// slashes, and a name that is not found as written is looked up without
// regard to letter case. A slash counts as a separator in scripts too, so
// the full paths of this system (WINDIR, WORKDIR) work in them.

#include <string>
#include <string_view>

namespace installer {

// dir, then a backslash unless dir is empty or already ends with a
// separator, then name. A dir written with slashes only (a path of this
// system, such as WINDIR) is joined with a slash.
std::string join_path(std::string_view dir, std::string_view name);

bool is_separator(char c);

// The path of this system for a script path, for reading: letter case
// resolved component by component.
std::string host_path(std::string_view script_path);

// The path of this system for a file about to be written: its folder is
// found as for reading, the name itself is kept exactly as written.
std::string host_path_for_writing(std::string_view script_path);

// Confines every path the installer opens to `root` (an empty root lifts
// it): an absolute path, a drive letter and ".." all stay inside. For the
// fuzz target, which runs scripts that name any path.
void confine_paths(std::string root);

} // namespace installer
