#pragma once
// A directory of this run's own: a run folder (platform/run_dir.h), mode
// 0700, under $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp: the first that no
// other user can change), held while the object lives and removed with the
// files in it when it goes. Making one first removes the folders of the
// same prefix that runs which are no longer alive left behind. Files the
// program unpacks while it runs go here rather than into a current
// directory that may be shared or read-only.

#include "platform/run_dir.h"

#include <string>

namespace platform {

class PrivateDir {
public:
    PrivateDir() = default;
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;
    PrivateDir(PrivateDir&& other) noexcept = default;
    PrivateDir& operator=(PrivateDir&& other) noexcept;
    ~PrivateDir();

    // Makes a new directory whose name begins with `prefix` and ends in six
    // random characters; an empty object, having said why on stderr, when
    // none can be made.
    static PrivateDir make(const std::string& prefix);

    bool is_made() const { return static_cast<bool>(dir_); }
    const std::string& path() const { return dir_.path(); }

    // Deletes what is inside (links are removed, never followed; folders
    // with what they hold); the directory stays.
    void delete_files() const { dir_.delete_files(); }
    // Deletes the files and the directory.
    void remove() { dir_.remove(); }

private:
    RunDir dir_;
};

// Makes `path` and the directories above it that are missing (mode 0755);
// true when it is a directory afterwards.
bool make_directories(const std::string& path);

} // namespace platform
