#pragma once
// The folder under which the program makes folders of its own (the run
// folders of the player and of the self-player stub): $XDG_RUNTIME_DIR,
// else $TMPDIR, else /tmp, the first of them that no one else can change.
//
// A folder another user may write lets that user rename a fresh folder of
// ours away and put a link to one of theirs in its place, so that what we
// write, and the program we start, are theirs. A base folder is used only
// when no one else may rename what is in it: it belongs to this user (or to
// root) and no one else may write it, or it is sticky (as the system's
// temporary folder is), where only an entry's owner may rename it. The
// folder is opened once and used through its descriptor from then on.

#include <string>
#include <vector>

namespace platform {

// The rule, on a folder's mode and owner and this user's id: true when no
// one but its owner (this user or root) may rename what it holds.
bool is_safe_base_mode(unsigned mode, unsigned owner, unsigned me);

// An open base folder; empty when none was safe.
class BaseDir {
public:
    BaseDir() = default;
    BaseDir(const BaseDir&) = delete;
    BaseDir& operator=(const BaseDir&) = delete;
    BaseDir(BaseDir&& other) noexcept;
    BaseDir& operator=(BaseDir&& other) noexcept;
    ~BaseDir();

    explicit operator bool() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The path it was opened by (as the candidate named it).
    const std::string& path() const { return path_; }

    // Opens the first of `candidates` that is an absolute path to a folder
    // that passes the rule. When none does, an empty object, and `why`
    // says what each candidate was.
    static BaseDir open_first(const std::vector<std::string>& candidates, std::string& why);
    // The same over base_dir_candidates().
    static BaseDir open(std::string& why);

private:
    int fd_ = -1;
    std::string path_;
};

// $XDG_RUNTIME_DIR and $TMPDIR where they are set, then /tmp.
std::vector<std::string> base_dir_candidates();

} // namespace platform
