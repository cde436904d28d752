#include "cardfile/playlist_lines.h"

#include <algorithm>

namespace cardfile {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_nocase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

bool PlaylistLines::get_line(std::size_t i, std::string& out) const
{
    if (i >= lines_.size()) return false;
    out = lines_[i];
    return true;
}

void PlaylistLines::insert_line(std::size_t i, std::string text)
{
    i = std::min(i, lines_.size());
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i), std::move(text));
}

void PlaylistLines::delete_line(std::size_t i)
{
    if (i < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
}

long PlaylistLines::find_line(Match mode, long start, std::string_view text) const
{
    const long n = static_cast<long>(lines_.size());
    if (n == 0) return -1;
    const long s = std::max(start, 0L);
    auto matches = [&](long i) {
        const std::string_view l = lines_[static_cast<std::size_t>(i)];
        if (mode == Match::exact) return equal_nocase(l, text);
        return l.size() >= text.size() && equal_nocase(l.substr(0, text.size()), text);
    };
    for (long k = 1; k <= n; ++k) {
        const long i = (s + k) % n;
        if (matches(i)) return i < start ? -1 : i;
    }
    return -1;
}

PlaylistLines parse_playlist(std::string_view text)
{
    // Byte-order marks that an editor put before the first line are no part of it.
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        // CR LF, a lone LF or a lone CR (an old Mac editor's) ends a line.
        const std::size_t end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const std::size_t after = text.substr(end, 2) == "\r\n" ? end + 2 : end + 1;
        text.remove_prefix(after);
    }
    return PlaylistLines(std::move(lines));
}

} // namespace cardfile
