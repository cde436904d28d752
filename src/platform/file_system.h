#pragma once
// Questions about the file system and the few folder services the levels
// above need: what a name is, how big a file is, whether two names are one
// file, making and listing folders. Names are used exactly as given (no
// letter-case lookup): a caller that reads resolves its name first with
// resolve_path, and a folder about to be written into is named exactly.
// Symbolic links are followed, as opening the name would follow them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when `name` is a regular file (not a folder, device, FIFO or socket).
// False when it does not exist or cannot be examined.
bool is_regular_file(std::string_view name);

// True when `name` is a folder.
bool is_directory(std::string_view name);

// True when `name` exists and may be run by someone (any of its three
// execute bits is set).
bool has_run_bit(std::string_view name);

// The size in bytes of the regular file `name`; nullopt when it is not a
// regular file.
std::optional<std::uint64_t> get_file_size(std::string_view name);

// True when both names exist and are the same file (the same inode on the
// same device), however they are spelled.
bool is_same_file(std::string_view a, std::string_view b);

// Makes the folder `dir` and any missing parents (mode 0777 less the umask).
// True when `dir` is a folder afterwards, whether made now or there already;
// false when a part of it is a file or a folder could not be made.
bool create_directories(std::string_view dir);

// The modification time of `name` in seconds since 1970; nullopt when it
// does not exist.
std::optional<std::int64_t> modification_time(std::string_view name);

// Gives the regular file `name` the execute bits (mode 0755) or takes them
// away (0644); false when it is not a regular file or cannot be changed.
bool set_runnable(std::string_view name, bool runnable);

// What stands behind a name, one stat call: its size, modification time to
// the nanosecond, inode and device, and whether it is a folder. Two stamps of
// the same name differ whenever the file was rewritten or replaced (a rewrite
// within the same nanosecond and of the same size aside). nullopt when the
// name does not exist.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool directory = false;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> file_stamp(std::string_view name);

// What the entry `name` itself is, without following a symbolic link.
enum class EntryKind { missing, regular, directory, link, other };
EntryKind entry_kind(std::string_view name);

// The names in folder `dir`, sorted bytewise, without "." and "..";
// nullopt when `dir` cannot be opened as a folder.
std::optional<std::vector<std::string>> read_directory(std::string_view dir);

} // namespace platform
