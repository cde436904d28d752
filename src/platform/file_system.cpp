/*
 * Answers questions about paths, sets file modes, and makes and lists folders. Most questions go
 * through one stat helper that follows links and gives nothing on failure, so a dangling link
 * counts as absent there. Names are used exactly as written, without the letter-case lookup of
 * resolve_path.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace platform {

namespace {

std::optional<struct stat> stat_of(std::string_view name)
{
    struct stat st {};
    if (name.empty() || ::stat(std::string(name).c_str(), &st) != 0) return std::nullopt;
    return st;
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

} // namespace

bool is_regular_file(std::string_view name)
{
    const auto st = stat_of(name);
    return st && S_ISREG(st->st_mode);
}

bool is_directory(std::string_view name)
{
    const auto st = stat_of(name);
    return st && S_ISDIR(st->st_mode);
}

std::optional<std::int64_t> modification_time(std::string_view name)
{
    const auto st = stat_of(name);
    if (!st) return std::nullopt;
    return static_cast<std::int64_t>(st->st_mtime);
}

std::optional<FileStamp> file_stamp(std::string_view name)
{
    const auto st = stat_of(name);
    if (!st) return std::nullopt;
    FileStamp s;
    s.size = static_cast<std::uint64_t>(st->st_size);
    s.modified_ns = static_cast<std::int64_t>(st->st_mtim.tv_sec) * 1000000000 + st->st_mtim.tv_nsec;
    s.inode = static_cast<std::uint64_t>(st->st_ino);
    s.device = static_cast<std::uint64_t>(st->st_dev);
    s.directory = S_ISDIR(st->st_mode);
    return s;
}

// Uses lstat, so a link is reported as a link even when it points to a folder or to nothing. Any
// lstat failure counts as missing, not just absence.
EntryKind entry_kind(std::string_view name)
{
    struct stat st {};
    if (name.empty() || ::lstat(std::string(name).c_str(), &st) != 0) return EntryKind::missing;
    if (S_ISLNK(st.st_mode)) return EntryKind::link;
    if (S_ISDIR(st.st_mode)) return EntryKind::directory;
    if (S_ISREG(st.st_mode)) return EntryKind::regular;
    return EntryKind::other;
}

// Replaces the whole permission set, not only the run bits: a file at 0600 becomes 0644 when
// `runnable` is false. Through a link, the file it points to is changed.
bool set_runnable(std::string_view name, bool runnable)
{
    if (!is_regular_file(name)) return false;
    return ::chmod(std::string(name).c_str(), runnable ? 0755 : 0644) == 0;
}

bool has_run_bit(std::string_view name)
{
    const auto st = stat_of(name);
    return st && (st->st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

std::optional<std::uint64_t> get_file_size(std::string_view name)
{
    const auto st = stat_of(name);
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st->st_size);
}

// Inode numbers are unique only within a device, so both must match. Two hard links to one file
// compare equal; a name that cannot be read equals nothing, not even itself.
bool is_same_file(std::string_view a, std::string_view b)
{
    const auto sa = stat_of(a);
    const auto sb = stat_of(b);
    return sa && sb && sa->st_dev == sb->st_dev && sa->st_ino == sb->st_ino;
}

// For "/a/b/c" this makes "/a", "/a/b", then the whole; the search starts at 1 to pass over the
// leading slash. Failures on the prefixes are ignored because they show up in the last step.
bool create_directories(std::string_view dir)
{
    if (dir.empty()) return false;
    const std::string path(dir);
    // Make each prefix that ends before a slash, then the whole; a part that
    // is there already is fine as long as it is a folder, which the final
    // question settles.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    return is_directory(path);
}

std::optional<std::vector<std::string>> read_directory(std::string_view dir)
{
    std::unique_ptr<DIR, DirCloser> d(::opendir(std::string(dir).c_str()));
    if (!d) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    // readdir promises no order; this sorts by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
