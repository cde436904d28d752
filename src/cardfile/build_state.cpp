/*
 * Looks up and appends the playlist lines of files already in the card, and turns playlist names
 * into paths.
 */
#include "cardfile/build_state.h"

#include "language/playlist_line.h"

namespace cardfile {

long IncludedFiles::find(std::string_view line) const
{
    // The search stops at count_ because clear() leaves the old strings in place.
    for (std::size_t k = 0; k < count_; ++k)
        if (language::equal_ignoring_case(lines_[k], line)) return static_cast<long>(k);
    return -1;
}

bool IncludedFiles::add(std::string_view line)
{
    if (count_ >= max_included_files) return false;
    lines_[count_] = std::string(line);
    offsets_[count_] = 0;
    ++count_;
    return true;
}

std::string source_path(std::string_view base_dir, std::string_view name)
{
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    // With base "cards", "art\a.gif" becomes "cards/art/a.gif", while "/a.gif" stays as it is.
    if (path.empty() || path[0] == '/' || base_dir.empty()) return path;
    std::string base(base_dir);
    return base.back() == '/' ? base + path : base + "/" + path;
}

} // namespace cardfile
