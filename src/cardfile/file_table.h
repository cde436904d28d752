#pragma once
// What the reader of a card remembers about the files and images it met in
// one playback: the file table (files 1 to 99, each with the offset of the
// block it came from and its tag) and the image table (images 1 to 99 by the
// offset of the block that introduced them). Whoever reads a card owns
// its tables (the player one per card played, the batch walk its own); a
// player reset clears them.
//
// An embedded file is unpacked into a temporary file named by its number,
// "~MRW." and its tag with the first letter in upper case: the third file, a
// sound, is "3~MRW.WAV". This one spelling is used everywhere, since the file
// system tells letter case apart.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace cardfile {

inline constexpr int max_table_entries = 99;

struct FileEntry {
    std::int64_t offset = 0;
    std::array<char, 4> tag{};    // zero-terminated, first letter in upper case

    std::string_view tag_view() const { return std::string_view(tag.data()); }
};

class FileTable {
public:
    FileTable() = default;
    // Files are unpacked into `directory` (the current one when empty).
    explicit FileTable(std::string directory) : directory_(std::move(directory)) {}

    // Forgets the files; where they go stays.
    void clear() { count_ = 0; unpacked_ = 0; }
    int count() const { return count_; }
    bool full() const { return count_ >= max_table_entries; }

    // The bytes unpacked into the files of this playback so far.
    std::int64_t unpacked_bytes() const { return unpacked_; }
    void add_unpacked_bytes(std::int64_t n) { unpacked_ += n; }

    // The number (1 to 99) of the file that came from the block at `offset`,
    // 0 when none did.
    int find(std::int64_t offset) const;

    // Enters a file; returns its number, 0 when the table is full.
    int add(std::int64_t offset, std::string_view tag);

    // Entry n (1 to count()).
    const FileEntry& entry(int n) const { return entries_.at(static_cast<std::size_t>(n - 1)); }

    // Where the files of this table are unpacked: the current directory
    // when empty (a run sets its private directory, the batch extraction
    // its target directory).
    const std::string& directory() const { return directory_; }
    void set_directory(std::string directory) { directory_ = std::move(directory); }

    // The temporary file of entry n (1 to count()) in directory().
    std::string path(int n) const;

private:
    std::array<FileEntry, max_table_entries> entries_{};
    int count_ = 0;
    std::int64_t unpacked_ = 0;
    std::string directory_;
};

class ImageTable {
public:
    void clear() { count_ = 0; }
    int count() const { return count_; }
    // Numbers an image; false once 99 are numbered (the image is still shown).
    bool add(std::int64_t offset);
    // The offset of image n (1 to count()).
    std::int64_t offset(int n) const { return offsets_.at(static_cast<std::size_t>(n - 1)); }

private:
    std::array<std::int64_t, max_table_entries> offsets_{};
    int count_ = 0;
};

// The tag as the table keeps it: first letter in upper case.
std::string table_tag(std::string_view tag);

// "3~MRW.WAV": the temporary file name of file n with `tag`.
std::string temp_file_name(int n, std::string_view tag);

// temp_file_name placed in `directory` (the current directory when empty).
std::string temp_file_path(std::string_view directory, int n, std::string_view tag);

} // namespace cardfile
