#include "platform/file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

bool exists(const std::string& p)
{
    struct stat st {};
    // lstat doesn't follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return ::lstat(p.c_str(), &st) == 0;
}

// Finds an entry of directory `dir` equal to `name` without letter case.
std::optional<std::string> match_entry(const std::string& dir, const std::string& name)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        // The first match in directory order wins, and that order isn't sorted.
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
    // An exact match is taken at once, so the directories are read only for names that don't exist
    // as written.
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
        // A part is looked up only when missing as spelled. With data/Pics/a.bmp on disk,
        // "DATA\PICS\A.BMP" becomes "data/Pics/a.bmp". If one part has no match at all, the whole
        // name comes back with its slashes changed but its letter case as given.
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

File::File(File&& other) noexcept
    : f_(std::exchange(other.f_, nullptr)), buffer_(std::move(other.buffer_)), opened_(std::exchange(other.opened_, {})),
      settled_(std::exchange(other.settled_, false))
{
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        close();
        f_ = std::exchange(other.f_, nullptr);
        buffer_ = std::move(other.buffer_);
        opened_ = std::exchange(other.opened_, {});
        settled_ = std::exchange(other.settled_, false);
    }
    return *this;
}

void File::use_buffer(std::size_t bytes)
{
    if (!f_) return;
    // setvbuf has to come before the first read or write on the stream, and the memory must
    // outlive the stream's use of it. If the call is refused, the memory is released and stdio
    // keeps its own buffering.
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
    if (std::setvbuf(f_, buffer_.get(), _IOFBF, bytes) != 0) buffer_.reset();
}

File::~File() { close(); }

namespace {

std::int64_t nanoseconds(const struct timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// fopen, refusing a directory (it opens on Linux and then reads as nothing);
// `st` is what the opened file's status said.
std::FILE* open_existing(std::string_view name, const char* mode, struct stat& st)
{
    std::FILE* f = std::fopen(resolve_path(name).c_str(), mode);
    if (f && (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

File::Identity identity_of(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// How far back a file's last change must lie for what is read from it from
// then on to be kept: far more than the tick of any local file system's clock
// (a few milliseconds), which the times of two changes in one tick share.
constexpr std::int64_t settled_ns = 100'000'000;

// Whether a file changed at `changed_ns` (its status change time, which
// only the system sets) lies far enough in the past.
bool settled_since(std::int64_t changed_ns)
{
    struct timespec now {};
    return ::clock_gettime(CLOCK_REALTIME, &now) == 0 && nanoseconds(now) - changed_ns > settled_ns;
}

} // namespace

File File::open_read(std::string_view name)
{
    struct stat st {};
    File file(open_existing(name, "rb", st));
    if (file) {
        file.opened_ = identity_of(st);
        file.settled_ = settled_since(file.opened_->changed_ns);
    }
    // Files are mostly read in small pieces (blocks, sub-blocks): a larger
    // buffer than stdio's own makes those few large reads.
    file.use_buffer(std::size_t{1} << 16);
    return file;
}

File File::open_read_write(std::string_view name)
{
    struct stat st {};
    return File(open_existing(name, "r+b", st));
}

bool File::still_names(std::string_view name) const
{
    if (!f_ || !opened_) return false;
    // The name as written first: it is what open_read opens when it is there.
    const std::string exact(name);
    struct stat st {};
    const bool as_written = exact.find('\\') == std::string::npos && ::stat(exact.c_str(), &st) == 0;
    if (!as_written && ::stat(resolve_path(name).c_str(), &st) != 0) return false;
    return identity_of(st) == *opened_;
}

void File::forget_read_ahead()
{
    // On a stream open for reading, fflush drops the buffered bytes and
    // leaves the file's offset at the stream's position.
    if (f_) std::fflush(f_);
}

void File::refresh_read_ahead()
{
    if (settled_) return;
    forget_read_ahead();
    // What is read from now on is read after the last change had settled.
    settled_ = opened_ && settled_since(opened_->changed_ns);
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
    // A negative cap means no limit. With a cap of 100 and 90 bytes written, 10 more pass, but 11
    // are refused whole and set the flag.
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
    // A negative delta moves back, and a move to before the start fails. Moving past the end
    // succeeds, and the next read then returns nothing.
    return f_ && ::fseeko(f_, delta, SEEK_CUR) == 0;
}

std::int64_t File::tell() const
{
    return f_ ? ::ftello(f_) : -1;
}

std::int64_t File::size() const
{
    if (!f_) return -1;
    // Bytes still in stdio's buffer aren't in the size fstat reports until they are flushed.
    std::fflush(f_);
    struct stat st {};
    if (::fstat(::fileno(f_), &st) != 0) return -1;
    return st.st_size;
}

bool File::truncate(std::int64_t length)
{
    // The flush comes first, or buffered bytes written after the cut could lengthen the file
    // again. The stream's position isn't moved.
    return f_ && length >= 0 && std::fflush(f_) == 0 && ::ftruncate(::fileno(f_), length) == 0;
}

void File::close()
{
    if (f_) std::fclose(std::exchange(f_, nullptr));
    opened_.reset();
}

bool file_exists(std::string_view name)
{
    return exists(resolve_path(name));
}

bool delete_file(std::string_view name)
{
    return ::unlink(std::string(name).c_str()) == 0;
}

std::optional<std::string> read_whole_file(std::string_view name)
{
    File in = File::open_read(name);
    // Nothing is returned only when the open fails; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::string bytes;
    char buf[1 << 14];
    while (std::size_t n = in.read(buf, sizeof buf)) bytes.append(buf, n);
    return bytes;
}

} // namespace platform
