#pragma once
// A folder of the user's own for a program that is unpacked to be run and
// must outlive the program that unpacked it (the self-player's player), and
// the few services around it: writing the program file, recognising the
// folder again from a later run, removing it, and the environment that
// carries its name from one run to the next.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Set by the self-player stub for the player it starts: the folder it
// unpacked the player to. The player passes it on to the stub's "-d" run.
inline constexpr std::string_view unpacked_player_variable = "VORLIN_UNPACKED_PLAYER";

// Makes a new folder, mode 0700, under private_base_dir() with a name that
// begins with `prefix` and ends in six random characters. It stays when the
// program ends. Empty when none could be made.
std::string make_run_dir(std::string_view prefix);

// True when `dir` is such a folder: directly under private_base_dir(), its
// name `prefix` and six more characters, a real folder (not a link), owned
// by this user and open to nobody else (mode 0700).
bool is_run_dir(std::string_view dir, std::string_view prefix);

// Removes the folder when it is empty; true when it is gone.
bool remove_run_dir(std::string_view dir);

// Marks the folder as in use for as long as this program runs: a lock on
// the folder that the system lets go when the program ends, however it
// ends (programs it starts do not inherit it). False when it cannot.
bool hold_run_dir(std::string_view dir);

// The folders (or other entries) directly under private_base_dir() whose
// names begin with `prefix`, as full paths.
std::vector<std::string> run_dir_candidates(std::string_view prefix);

// True when no running program holds the folder (see hold_run_dir) and it
// was last changed at least `min_age_seconds` ago: a folder made a moment
// ago may be about to be held.
bool run_dir_left_over(std::string_view dir, int min_age_seconds);

// Writes `bytes` as a new file of exactly this name, readable, writable and
// runnable by its owner alone (mode 0700, whatever the umask). Fails, and
// leaves nothing, when the name exists already or the write falls short.
bool write_program_file(std::string_view path, std::span<const std::uint8_t> bytes);

// Gives a file the run bit wherever it has the read bit (a program the
// user may hand on). False when it is not a regular file we can change.
bool add_run_bit(std::string_view path);

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> environment(std::string_view name);
// Sets an environment variable for this program and what it starts.
bool set_environment(std::string_view name, std::string_view value);

} // namespace platform
