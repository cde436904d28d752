#pragma once
// Playlist files as text: reading one into lines, with the conversions of
// the older playlist syntax, and writing lines out again. Every line ends in
// CR LF when written, the empty terminator too, so a saved playlist ends
// with an empty line and reads back to the same lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace composer {

// Lines longer than this are cut when read (a line buffer holds 256 bytes).
inline constexpr std::size_t max_line_length = 255;
// The file name given with ">colors" in the older syntax is cut to this.
inline constexpr std::size_t max_old_colors_name = 242;

struct PlaylistRead {
    std::vector<std::string> lines;   // the playlist, ending in the empty terminator
    std::vector<std::string> as_written;   // when converted: the lines before conversion
    bool visual = false;              // a line begins ">visual": the frame editor's card
    bool converted = false;           // a line of the older syntax was rewritten
    bool loops_warning = false;       // an old loop line: the author must redo it
    bool invalid_repeat = false;      // an old repeat named a file that is not there
    bool lines_cut = false;           // a line was longer than max_line_length
};

// Reads playlist text into lines. A line ends at CR LF (a lone LF also
// ends one, so a playlist edited here reads the same; a CR inside a line
// stays). Older lines are rewritten in order:
//  - " c" takes the next line as the file of ">colors ";
//  - ">start NAME" without a number gets the next actor number;
//  - ">move" gains " draw" once an earlier line was converted;
//  - " 2.5 wait" becomes ">delay 2.5 seconds";
//  - any other line with a leading blank gets ">" for the blank; an old
//    repeat (" r") becomes the file line it repeats.
// The terminator is appended when the last line is not empty.
PlaylistRead read_playlist_text(std::string_view text);

// The text of a playlist file: every line followed by CR LF.
std::string playlist_file_text(const std::vector<std::string>& lines);

} // namespace composer
