/*
 * Holds the single state shared by the parts of a card build, and the helpers that depend on it.
 * Status texts and warnings go to whatever callbacks are set there, and file names are resolved
 * against its base directory, so base_dir must be set before source_path() or is_source_file() is
 * called.
 */
#include "cardfile/build_state.h"

#include "cardfile/card_writer.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "language/playlist_line.h"

namespace cardfile {

long IncludedFiles::find(std::string_view line) const
{
    for (std::size_t k = 0; k < count_; ++k)
        if (language::equal_ignoring_case(lines_[k], line)) return static_cast<long>(k);
    return -1;
}

bool IncludedFiles::add(std::string_view line)
{
    // A full list is left untouched. The offset starts at 0 until set_offset() gives the real one,
    // which also clears a value left from before clear(), since that resets only the count.
    if (count_ >= max_included_files) return false;
    lines_[count_] = std::string(line);
    offsets_[count_] = 0;
    ++count_;
    return true;
}

BuildState& build_state()
{
    static BuildState state;
    return state;
}

void show_status(std::string_view text)
{
    if (build_state().status) build_state().status(text);
}

void warn(std::string_view text)
{
    const BuildState& state = build_state();
    if (state.warning && state.pass == 1) state.warning(state.line_index, text);
}

std::string source_path(std::string_view name)
{
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::string& base = build_state().base_dir;
    // With base "cards", "art\a.gif" becomes "cards/art/a.gif". Backslashes are turned first, so
    // "\a.gif" counts as absolute and is returned as "/a.gif".
    if (path.empty() || path[0] == '/' || base.empty()) return path;
    return base.back() == '/' ? base + path : base + "/" + path;
}

} // namespace cardfile

namespace cardfile {

bool is_source_file(std::string_view name)
{
    const std::string path = platform::resolve_path(source_path(name));
    if (!platform::is_regular_file(path)) return false;
    // The card being written cannot go into itself: it would grow as fast
    // as it is read.
    const CardOutput& out = card_output();
    if (out.is_open() && !out.path.empty() && platform::is_same_file(path, out.path)) return false;
    return true;
}

} // namespace cardfile
