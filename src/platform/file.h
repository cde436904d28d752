#pragma once
// Files, opened the way the program's old file calls behaved: byte-oriented,
// little-endian data read in pieces, short reads reported as counts.
// A name that is not found as written is looked up without regard to
// letter case, one path component at a time, and a backslash is a separator.

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

    // Opens an existing file for reading (or reading and writing).
    static File open_read(std::string_view name);
    static File open_read_write(std::string_view name);
    // Creates a file, replacing an existing one.
    static File create(std::string_view name);

    bool is_open() const { return f_ != nullptr; }
    explicit operator bool() const { return is_open(); }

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
    void close();

private:
    explicit File(std::FILE* f) : f_(f) {}
    std::FILE* f_ = nullptr;
};

bool file_exists(std::string_view name);
bool delete_file(std::string_view name);   // false when it was not there or could not go
bool copy_file(std::string_view from, std::string_view to);
std::optional<std::string> read_whole_file(std::string_view name);
bool write_whole_file(std::string_view name, std::string_view bytes);

} // namespace platform
