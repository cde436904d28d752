// Creating and replacing files: the exact name, never a link followed, and
// the new file written beside the old one and renamed over it.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/release_behind.h"

namespace platform {

File File::create(std::string_view name)
{
    return create_exact(name);
}

bool copy_file(std::string_view from, std::string_view to)
{
    File in = File::open_read(from);
    if (!in) return false;
    File out = File::create(to);
    if (!out) return false;
    std::vector<char> buf(1 << 16);
    while (std::size_t n = in.read(buf.data(), buf.size()))
        if (out.write(buf.data(), n) != n) return false;
    return true;
}

bool write_whole_file(std::string_view name, std::string_view bytes)
{
    PendingFile out;
    if (!out.begin(name)) return false;
    if (!bytes.empty() && !out.file().write_all(bytes)) return false;
    return out.commit();
}

namespace {

std::FILE* open_new(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "w+b");
    if (!f) ::close(fd);
    return f;
}

// Whether the entry at `path` may be replaced: absent, a regular file or a link.
bool replaceable(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
}

} // namespace

File create_exact(std::string_view name)
{
    const std::string path(name);
    if (path.empty() || !replaceable(path)) return File();
    ::unlink(path.c_str());
    return File(open_new(path));
}

File create_beside(std::string_view target, std::string& temp_path)
{
    temp_path.clear();
    const std::string path(target);
    if (path.empty() || path.back() == '/' || !replaceable(path)) return File();
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = dir + "~" + base + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return File();
    // mkstemp makes the file 0600; a card or settings file is as readable
    // as any file the user creates.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::FILE* f = ::fdopen(fd, "w+b");
    if (!f) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return File();
    }
    temp_path = pattern;
    File file(f);
    // A card is written in many small pieces: a large buffer makes them a
    // few large writes.
    file.use_buffer(std::size_t{1} << 18);
    return file;
}

bool replace_file(std::string_view temp_path, std::string_view target)
{
    const std::string from(temp_path);
    const std::string to(target);
    if (!replaceable(to)) {
        ::unlink(from.c_str());
        return false;
    }
    // A reference to the file being replaced (O_PATH opens nothing, so a
    // device swapped in meanwhile is not touched), dropped elsewhere.
    const int old = ::open(to.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (old >= 0) ::close(old);
        ::unlink(from.c_str());
        return false;
    }
    close_behind(old);
    return true;
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : file_(std::move(other.file_)), temp_(std::exchange(other.temp_, {})), target_(std::exchange(other.target_, {}))
{
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept
{
    if (this != &other) {
        discard();
        file_ = std::move(other.file_);
        temp_ = std::exchange(other.temp_, {});
        target_ = std::exchange(other.target_, {});
    }
    return *this;
}

bool PendingFile::begin(std::string_view target)
{
    discard();
    target_ = std::string(target);
    file_ = create_beside(target, temp_);
    return file_.is_open();
}

bool PendingFile::commit()
{
    if (temp_.empty()) return false;
    // stdio keeps the last bytes until they are flushed: a full disk shows
    // as a file shorter than what was written.
    const bool whole = !file_.is_open() || file_.size() == file_.tell();
    file_.close();
    const std::string temp = std::exchange(temp_, {});
    if (!whole) {
        ::unlink(temp.c_str());
        return false;
    }
    return replace_file(temp, target_);
}

void PendingFile::discard()
{
    file_.close();
    if (!temp_.empty()) ::unlink(std::exchange(temp_, {}).c_str());
}

} // namespace platform
