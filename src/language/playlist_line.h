#pragma once
// Playlist lines: what kind a line is, what a file line names, and the case
// rule the compiler applies before anything else.
//
// A playlist is plain 8-bit text, one item per line (the CR LF is not part of
// the line handed to these functions).

#include <string>
#include <string_view>

namespace language {

// Kinds of line, by the line's first character.
enum class LineKind {
    comment,  // ";": never reaches the player
    inert,    // empty, or starts with a space: nothing (an empty last line ends the composer's list)
    label,    // "#": the whole line, "#" included, names a place in the card
    command,  // ">": a command word and its arguments
    file,     // anything else: a file name, relative to the working directory or absolute
};

LineKind classify_line(std::string_view line);

// What a file line does, by the last three characters of the name, compared
// without regard to case. A name shorter than three characters is `other`.
enum class FileKind {
    gif,    // every image shown in turn as the next background picture
    bmp,    // a 256-colour bitmap shown as the next background picture
    wav,    // a sound played at once, without waiting
    mid,    // MIDI music played at once
    exe,    // carried and unpacked, nothing more
    reg,    // carried and unpacked, nothing more
    other,  // carried, unpacked, offered to the media player, else opened with its program
};

FileKind file_kind(std::string_view name);

// The case rule: every character before the first double quote is put in
// upper case; the quote and everything after it keep their case. Only the
// ASCII letters change, so a file name with accented letters keeps them as
// written and is still found on disk.
void upper_case_before_quote(std::string& line);

// ASCII upper case of one character (other bytes unchanged).
constexpr char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Two texts equal when ASCII letter case is ignored.
bool equal_ignoring_case(std::string_view a, std::string_view b);

} // namespace language
