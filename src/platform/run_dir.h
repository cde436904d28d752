#pragma once
// Folders of a run's own: a new folder, mode 0700, directly under the base
// folder (platform/base_dir.h), named by a prefix and six random
// characters. A run holds its folder (a shared lock) for as long as it
// lives, however it ends; a folder no running program holds is left over
// from a run that was killed or crashed, and sweep_run_dirs removes it.
// Everything is done through descriptors of the base folder and of the
// run folder, never by a path looked up again. Also the few services the
// self-player stub needs around the folder it unpacks the player to.

#include "platform/base_dir.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Set by the self-player stub for the player it starts: the folder it
// unpacked the player to. The player passes it on to the stub's "-d" run.
inline constexpr std::string_view unpacked_player_variable = "VORLIN_UNPACKED_PLAYER";

class RunDir {
public:
    RunDir() = default;
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;
    RunDir(RunDir&& other) noexcept;
    RunDir& operator=(RunDir&& other) noexcept;
    // Lets go of the folder (and of the hold, unless a started program
    // shares it); the folder stays.
    ~RunDir();

    // Makes and holds a new folder under `base`. The folder appears under
    // its name only once it is held, so a sweep never takes it for a left
    // over one. Empty, with `why`, when none could be made.
    static RunDir make(const BaseDir& base, std::string_view prefix, std::string& why);

    explicit operator bool() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The base folder's path and the folder's name joined.
    const std::string& path() const { return path_; }

    // Deletes what is in the folder (links are removed, never followed;
    // folders with what they hold); the folder stays.
    void delete_files() const;
    // Deletes what is in it and the folder, and lets go.
    void remove();

private:
    void close_fds();

    int base_fd_ = -1;
    int fd_ = -1;
    std::string name_;
    std::string path_;
};

// Removes the folders directly under `base` named `prefix` and six
// characters that are this user's, mode 0700, real folders, and held by no
// running program, with what they hold.
void sweep_run_dirs(const BaseDir& base, std::string_view prefix);

// Removes the folder `dir` with what it holds when it is such a folder by
// its path: directly under the base folder as BaseDir::open picks it, its
// name `prefix` and six more characters, a real folder (not a link), owned
// by this user and open to nobody else (mode 0700); anything else is left
// alone. True when it was removed.
bool remove_run_dir(std::string_view dir, std::string_view prefix);

// Holds the folder for as long as this program runs (see RunDir); programs
// it starts do not inherit the hold. False when it cannot.
bool hold_run_dir(std::string_view dir);

// Writes `bytes` as a new file `name` in the folder open as `dir_fd`,
// readable, writable and runnable by its owner alone (mode 0700, whatever
// the umask). Fails, and leaves nothing, when the name exists already or
// the write falls short.
bool write_program_file_at(int dir_fd, std::string_view name, std::span<const std::uint8_t> bytes);

// Gives a file the run bit wherever it has the read bit (a program the
// user may hand on). False when it is not a regular file we can change.
bool add_run_bit(std::string_view path);

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> environment(std::string_view name);
// Sets an environment variable for this program and what it starts.
bool set_environment(std::string_view name, std::string_view value);

} // namespace platform
