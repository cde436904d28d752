/*
 * Entries sit in fixed arrays and are numbered from 1, index plus one, which leaves 0 free to mean
 * "no file"; the same number and the entry's tag then give the name of its temporary file.
 */
#include "cardfile/file_table.h"

namespace cardfile {

int FileTable::find(std::int64_t offset) const
{
    for (int i = 0; i < count_; ++i)
        if (entries_[static_cast<std::size_t>(i)].offset == offset) return i + 1;
    return 0;
}

int FileTable::add(std::int64_t offset, std::string_view tag)
{
    if (full()) return 0;
    FileEntry& e = entries_[static_cast<std::size_t>(count_)];
    e.offset = offset;
    // clear() resets only the count, so a reused slot may still hold an older tag; zeroing it
    // keeps a shorter new tag terminated for tag_view().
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

std::string FileTable::path(int n) const { return temp_file_path(directory_, n, entry(n).tag_view()); }

std::string table_tag(std::string_view tag)
{
    std::string t(tag.substr(0, 3));
    // Only the first letter changes: "wav" becomes "Wav", not "WAV".
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

std::string temp_file_name(int n, std::string_view tag)
{
    return std::to_string(n) + "~MRW." + table_tag(tag);
}

std::string temp_file_path(std::string_view directory, int n, std::string_view tag)
{
    const std::string name = temp_file_name(n, tag);
    if (directory.empty()) return name;
    std::string path(directory);
    if (path.back() != '/') path += '/';
    return path + name;
}

} // namespace cardfile
