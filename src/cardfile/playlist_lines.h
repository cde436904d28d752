#pragma once
// A playlist as a list of lines: the form in which the card compiler reads
// (and, for a misplaced move, edits) the playlist being built, and on which
// the composer's main list rests. Lines are kept as written, without CR LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cardfile {

class PlaylistLines {
public:
    PlaylistLines() = default;
    explicit PlaylistLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }

    // Line i, or nothing past the end.
    bool get_line(std::size_t i, std::string& out) const;
    const std::string& line(std::size_t i) const { return lines_.at(i); }

    // Inserts at i (clamped to the end); removes line i (ignored past the end).
    void insert_line(std::size_t i, std::string text);
    void delete_line(std::size_t i);
    void set_line(std::size_t i, std::string text) { lines_.at(i) = std::move(text); }
    void clear() { lines_.clear(); }

    enum class Match { prefix, exact };

    // Searches, with s the larger of `start` and 0, the lines after s to the
    // end and then, wrapping, the lines from the first up to s; both matches
    // ignore letter case. Returns the first index found in that order, but -1
    // when it lies before `start` (so with start -1 the search begins at the
    // second line and looks at the first line last).
    long find_line(Match mode, long start, std::string_view text) const;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Splits playlist text into lines at CR LF (a lone LF or a lone CR also ends
// a line, so a playlist edited on this system or an old Mac reads the same);
// a UTF-8 byte-order mark at the start is dropped; a last line without an end
// is kept.
PlaylistLines parse_playlist(std::string_view text);

} // namespace cardfile
