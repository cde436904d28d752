#pragma once
// The two modes of vlpak. A self-playing card is vlpak followed by the card
// marker and a packed card; run, it unpacks the player it carries and starts
// it on the card program's own file. When the player's window has closed,
// the player starts the card program again with "-d", and that run deletes
// what the first one unpacked.
//
// Where the player goes: a new folder of the user's own (mode 0700, under
// $XDG_RUNTIME_DIR, else the system's temporary folder), not the current
// folder, which may be shared, read-only or someone else's. Only the player
// file written there gets the run bit; it is started directly (no shell)
// with the card program's full path as its one argument, and the folder's
// name travels to the "-d" run in the environment, which removes the file
// and the folder and nothing else. The current folder is never written.
// The player holds its folder while it runs (a lock the system lets go
// when it ends, however it ends); a folder left by a player that never
// called back is removed by a later launch once no one holds it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stub {

inline constexpr std::string_view unpack_prefix = "vlpak-";
inline constexpr std::string_view player_file = "~mrw.exe";
// A folder of a player that no running program holds any more is removed by
// the next launch once it is this old (a newer one may be about to be held).
inline constexpr int left_over_after_seconds = 60;
// More than any player build needs; a damaged length field asks no more.
inline constexpr std::size_t player_limit = std::size_t(1) << 30;

// The command line, its words joined by blanks, is "-d" in any letter case.
bool is_delete_mode(const std::vector<std::string>& args);

// Unpacks the player from `card_program` and starts it on that file.
// Returns 0, or 1 after saying on stderr why it could not.
int launch_player(const std::string& card_program);

// Deletes the player a launch unpacked, when the environment names a folder
// that one made. Returns 0 (nothing to delete is no error).
int delete_player();

} // namespace stub
