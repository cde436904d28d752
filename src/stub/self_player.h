#pragma once
// The two modes of vlpak. A self-playing card is vlpak followed by the card
// marker and a packed card; run, it unpacks the player it carries and starts
// it on the card program's own file. When the player's window has closed,
// the player starts the card program again with "-d", and that run deletes
// what the first one unpacked.
//
// Where the player goes: a new folder of the user's own (mode 0700, under
// $XDG_RUNTIME_DIR, else $TMPDIR, else the system's temporary folder: the
// first that no other user can change, see platform/base_dir.h), not the
// current folder, which may be shared, read-only or someone else's. The
// player is checked against its digest first. The file is written and
// started through descriptors of that folder, never by a path looked up
// again; only it gets the run bit, it runs under the card program's name
// with the card program's full path as its one argument, and the folder's
// name travels to the "-d" run in the environment, which removes the file
// and the folder and nothing else. The current folder is never written.
// The folder is held from its making for as long as the player runs (a
// lock the system lets go when it ends, however it ends); a folder no one
// holds was left by a player that never called back, and a later launch
// removes it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stub {

inline constexpr std::string_view unpack_prefix = "vlpak-";
inline constexpr std::string_view player_file = "~mrw.exe";

// The command line, its words joined by blanks, is "-d" in any letter case.
bool is_delete_mode(const std::vector<std::string>& args);

// Unpacks the player from `card_program` and starts it on that file.
// Returns 0, or 1 after saying on stderr why it could not ("This card's
// player is damaged." when the player does not match its digest).
int launch_player(const std::string& card_program);

// Deletes the player a launch unpacked, when the environment names a folder
// that one made. Returns 0 (nothing to delete is no error).
int delete_player();

} // namespace stub
