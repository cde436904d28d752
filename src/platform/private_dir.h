#pragma once
// A directory of this run's own: made with mode 0700 under $XDG_RUNTIME_DIR
// (else $TMPDIR, else /tmp) with a name no other run has, and removed with
// the files in it when the object goes. Files the program unpacks while it
// runs go here rather than into a current directory that may be shared or
// read-only.

#include <string>

namespace platform {

class PrivateDir {
public:
    PrivateDir() = default;
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;
    PrivateDir(PrivateDir&& other) noexcept;
    PrivateDir& operator=(PrivateDir&& other) noexcept;
    ~PrivateDir();

    // Makes a new directory whose name begins with `prefix`; an empty
    // object when none can be made.
    static PrivateDir make(const std::string& prefix);

    bool is_made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Deletes what is inside (links are removed, never followed; folders
    // with what they hold); the directory stays.
    void delete_files() const;
    // Deletes the files and the directory.
    void remove();

private:
    std::string path_;
};

// Where private directories are made: $XDG_RUNTIME_DIR when it is an
// absolute path to a directory, else $TMPDIR the same way, else /tmp.
std::string private_base_dir();

// Makes `path` and the directories above it that are missing (mode 0755);
// true when it is a directory afterwards.
bool make_directories(const std::string& path);

} // namespace platform
