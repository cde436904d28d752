/*
 * Keeps the numbered lists of files and images met in a playback and builds temporary file names
 * and paths. A number is the array position plus one, which leaves 0 free to mean not found or
 * full.
 */
#include "cardfile/file_table.h"

namespace cardfile {

int FileTable::find(std::int64_t offset) const
{
    // Stops at count_ because clear() resets only the counters, so later slots can still hold old
    // offsets.
    for (int i = 0; i < count_; ++i)
        if (entries_[static_cast<std::size_t>(i)].offset == offset) return i + 1;
    return 0;
}

int FileTable::add(std::int64_t offset, std::string_view tag)
{
    if (full()) return 0;
    FileEntry& e = entries_[static_cast<std::size_t>(count_)];
    e.offset = offset;
    // Clears an older tag; with at most three characters copied, the fourth byte stays zero and
    // ends the string.
    e.tag = {};
    const std::string t = table_tag(tag);
    for (std::size_t i = 0; i < 3 && i < t.size(); ++i) e.tag[i] = t[i];
    return ++count_;
}

bool ImageTable::add(std::int64_t offset)
{
    if (count_ >= max_table_entries) return false;
    offsets_[static_cast<std::size_t>(count_++)] = offset;
    return true;
}

FileTable& file_table()
{
    static FileTable table;
    return table;
}

ImageTable& image_table()
{
    static ImageTable table;
    return table;
}

std::string table_tag(std::string_view tag)
{
    std::string t(tag.substr(0, 3));
    // Only the first letter changes: "wAV" becomes "WAV", but "wav" becomes "Wav".
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

std::string temp_file_name(int n, std::string_view tag)
{
    return std::to_string(n) + "~MRW." + table_tag(tag);
}

namespace {

std::string& temp_dir()
{
    static std::string dir;
    return dir;
}

} // namespace

const std::string& temp_directory() { return temp_dir(); }

void set_temp_directory(std::string dir) { temp_dir() = std::move(dir); }

std::string temp_file_path(int n, std::string_view tag)
{
    const std::string& dir = temp_dir();
    if (dir.empty()) return temp_file_name(n, tag);
    return dir.back() == '/' ? dir + temp_file_name(n, tag) : dir + "/" + temp_file_name(n, tag);
}

} // namespace cardfile
