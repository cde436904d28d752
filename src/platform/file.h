#pragma once
// Files, opened the way the program's old file calls behaved: byte-oriented,
// little-endian data read in pieces, short reads reported as counts.
// A name that is not found as written is looked up without regard to
// letter case, one path component at a time, and a backslash is a separator.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Resolves `name` against the file system: backslashes become slashes and
// every component that does not exist as written is matched without letter
// case. Returns the name unchanged (with slashes) when nothing matches.
std::string resolve_path(std::string_view name);

class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    // Opens an existing file for reading (or reading and writing); the name
    // is looked up without regard to letter case. A directory does not open.
    static File open_read(std::string_view name);
    static File open_read_write(std::string_view name);
    // Creates the file of exactly this name (see create_exact below).
    static File create(std::string_view name);

    bool is_open() const { return f_ != nullptr; }
    explicit operator bool() const { return is_open(); }

    // Whether `name` (looked up as open_read looks it up) still names the
    // file this one opened for reading, unchanged since then: the same file
    // of the same device, of the same size, modified and changed at the same
    // times. False for a file not opened by open_read.
    bool still_names(std::string_view name) const;

    // Lets go of what was read ahead and not yet taken, so the next read
    // reads the file as it is now (a read-only stream only).
    void forget_read_ahead();
    // For a file still_names found unchanged: lets go of the read-ahead
    // unless it is known to be what the file holds. It is when it was read
    // after the file's last change had settled: any later change gives the
    // file a newer change time, which still_names sees. A file changed just
    // before may change again within the same tick of the file system's
    // clock, unseen.
    void refresh_read_ahead();

    // What open_read saw of the file it opened (still_names compares it).
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modified_ns = 0;
        std::int64_t changed_ns = 0;
        bool operator==(const Identity&) const = default;
    };

    // Reads up to n bytes; returns how many were read (0 at the end or on error).
    std::size_t read(void* buffer, std::size_t n);
    // Reads one byte; nullopt at the end of the file.
    std::optional<std::uint8_t> read_byte();
    // Writes n bytes; returns how many were written.
    std::size_t write(const void* buffer, std::size_t n);
    bool write_all(std::string_view bytes) { return write(bytes.data(), bytes.size()) == bytes.size(); }

    bool seek(std::int64_t offset);          // absolute position
    bool skip(std::int64_t delta);           // relative to the current position
    std::int64_t tell() const;
    std::int64_t size() const;
    // Cuts the file at `length` bytes (written data is flushed first).
    bool truncate(std::int64_t length);
    void close();

    // Caps what write() takes from now on at `max_bytes` in all; a write
    // past the cap writes nothing and comes back short. Negative: no cap.
    void limit_writes(std::int64_t max_bytes) { write_cap_ = max_bytes; written_ = 0; cap_reached_ = false; }
    bool write_cap_reached() const { return cap_reached_; }
    std::int64_t bytes_written() const { return written_; }

private:
    friend File create_exact(std::string_view name);
    friend File create_beside(std::string_view target, std::string& temp_path);
    explicit File(std::FILE* f) : f_(f) {}
    // Gives the stream a buffer of `bytes` (before its first read or write).
    void use_buffer(std::size_t bytes);
    std::FILE* f_ = nullptr;
    std::unique_ptr<char[]> buffer_;   // the stream's buffer when use_buffer gave it one
    std::optional<Identity> opened_;   // set by open_read
    bool settled_ = false;             // what is read ahead was read after opened_ had settled
    std::int64_t write_cap_ = -1;
    std::int64_t written_ = 0;
    bool cap_reached_ = false;
};

bool file_exists(std::string_view name);
// Removes the entry of exactly this name (a link goes, not what it points
// to); false when it was not there or could not go.
bool delete_file(std::string_view name);
bool copy_file(std::string_view from, std::string_view to);
std::optional<std::string> read_whole_file(std::string_view name);
// Writes the whole file beside its place and renames it there (see
// create_beside and replace_file): a failed write leaves the old file.
bool write_whole_file(std::string_view name, std::string_view bytes);

// ---- Writing files safely ----------------------------------------------
// A file the program writes is named exactly: the lookup without letter
// case is for reading only. What stands at the name is replaced, never
// followed: a link there is removed, not written through.

// Removes the exact name when it is a regular file or a link, then creates
// a new empty file with O_CREAT | O_EXCL | O_NOFOLLOW (mode 0666 less the
// umask), open for reading and writing. Fails, creating nothing, when the
// name is a directory, a device or a pipe, when a planted entry reappears
// between removal and creation, or when the folder cannot be written.
File create_exact(std::string_view name);

// Creates a new temporary file in the folder of `target` ("~" and the
// target's name and six random characters), with O_EXCL | O_NOFOLLOW, and
// stores its name in `temp_path`. Fails when `target` exists and is neither
// a regular file nor a link (a device or a directory is never replaced).
File create_beside(std::string_view target, std::string& temp_path);

// Renames `temp_path` onto `target` in one step (a link at `target` is
// replaced, not followed); on failure the temporary file is removed and
// `target` is left as it was.
bool replace_file(std::string_view temp_path, std::string_view target);

// The write-beside-then-rename service as an owner: begin() creates the
// temporary file beside the target, commit() closes it and renames it into
// place, and a pending file that is dropped, or discarded, is removed.
class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    ~PendingFile() { discard(); }

    // False when the temporary file could not be created.
    bool begin(std::string_view target);
    bool is_open() const { return file_.is_open(); }
    File& file() { return file_; }
    const std::string& temp_path() const { return temp_; }
    const std::string& target() const { return target_; }
    // Closes the file (it stays pending); commit() or discard() follows.
    void close() { file_.close(); }
    // True when the file is in place under the target's name.
    bool commit();
    void discard();

private:
    File file_;
    std::string temp_;
    std::string target_;
};

// ---- end of writing files safely ---------------------------------------

} // namespace platform
