#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/release_behind.h"

namespace platform {

namespace {

bool exists(const std::string& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// Finds an entry of directory `dir` equal to `name` without letter case.
std::optional<std::string> match_entry(const std::string& dir, const std::string& name)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

} // namespace

std::string resolve_path(std::string_view name)
{
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || exists(path)) return path;

    // Walk the components, correcting letter case where the exact name is absent.
    std::string built = path[0] == '/' ? "/" : "";
    std::size_t pos = built.size();
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        std::string part = path.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty()) continue;
        std::string candidate = built.empty() || built.back() == '/' ? built + part : built + "/" + part;
        if (!exists(candidate)) {
            std::string dir = built.empty() ? "." : built;
            if (auto m = match_entry(dir, part))
                candidate = built.empty() || built.back() == '/' ? built + *m : built + "/" + *m;
            else
                return path;
        }
        built = candidate;
    }
    return built;
}

File::File(File&& other) noexcept : f_(std::exchange(other.f_, nullptr)), buffer_(std::move(other.buffer_)) {}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        close();
        f_ = std::exchange(other.f_, nullptr);
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

void File::use_buffer(std::size_t bytes)
{
    if (!f_) return;
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
    if (std::setvbuf(f_, buffer_.get(), _IOFBF, bytes) != 0) buffer_.reset();
}

File::~File() { close(); }

namespace {

// fopen, refusing a directory (it opens on Linux and then reads as nothing).
std::FILE* open_existing(std::string_view name, const char* mode)
{
    std::FILE* f = std::fopen(resolve_path(name).c_str(), mode);
    struct stat st {};
    if (f && (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

} // namespace

File File::open_read(std::string_view name)
{
    File file(open_existing(name, "rb"));
    // Files are mostly read in small pieces (blocks, sub-blocks): a larger
    // buffer than stdio's own makes those few large reads.
    file.use_buffer(std::size_t{1} << 16);
    return file;
}

File File::open_read_write(std::string_view name)
{
    return File(open_existing(name, "r+b"));
}

File File::create(std::string_view name)
{
    return create_exact(name);
}

std::size_t File::read(void* buffer, std::size_t n)
{
    if (!f_ || n == 0) return 0;
    return std::fread(buffer, 1, n, f_);
}

std::optional<std::uint8_t> File::read_byte()
{
    if (!f_) return std::nullopt;
    int c = std::fgetc(f_);
    if (c == EOF) return std::nullopt;
    return static_cast<std::uint8_t>(c);
}

std::size_t File::write(const void* buffer, std::size_t n)
{
    if (!f_ || n == 0) return 0;
    if (write_cap_ >= 0 && static_cast<std::int64_t>(n) > write_cap_ - written_) {
        cap_reached_ = true;
        return 0;
    }
    const std::size_t done = std::fwrite(buffer, 1, n, f_);
    written_ += static_cast<std::int64_t>(done);
    return done;
}

bool File::seek(std::int64_t offset)
{
    return f_ && offset >= 0 && ::fseeko(f_, offset, SEEK_SET) == 0;
}

bool File::skip(std::int64_t delta)
{
    return f_ && ::fseeko(f_, delta, SEEK_CUR) == 0;
}

std::int64_t File::tell() const
{
    return f_ ? ::ftello(f_) : -1;
}

std::int64_t File::size() const
{
    if (!f_) return -1;
    std::fflush(f_);
    struct stat st {};
    if (::fstat(::fileno(f_), &st) != 0) return -1;
    return st.st_size;
}

bool File::truncate(std::int64_t length)
{
    return f_ && length >= 0 && std::fflush(f_) == 0 && ::ftruncate(::fileno(f_), length) == 0;
}

void File::close()
{
    if (f_) std::fclose(std::exchange(f_, nullptr));
}

bool file_exists(std::string_view name)
{
    return exists(resolve_path(name));
}

bool delete_file(std::string_view name)
{
    return ::unlink(std::string(name).c_str()) == 0;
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

std::optional<std::string> read_whole_file(std::string_view name)
{
    File in = File::open_read(name);
    if (!in) return std::nullopt;
    std::string bytes;
    char buf[1 << 14];
    while (std::size_t n = in.read(buf, sizeof buf)) bytes.append(buf, n);
    return bytes;
}

bool write_whole_file(std::string_view name, std::string_view bytes)
{
    PendingFile out;
    if (!out.begin(name)) return false;
    if (!bytes.empty() && !out.file().write_all(bytes)) return false;
    return out.commit();
}

// ---- Writing files safely ----------------------------------------------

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
