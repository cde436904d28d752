/*
 * Sorts playlist lines by their first character and file names by their last three, with
 * ASCII-only case folding that leaves the bytes of accented letters alone.
 */
#include "language/playlist_line.h"

namespace language {

LineKind classify_line(std::string_view line)
{
    // front() on an empty view is undefined, so this test comes first.
    if (line.empty()) return LineKind::inert;
    switch (line.front()) {
    case ';': return LineKind::comment;
    case ' ': return LineKind::inert;
    case '#': return LineKind::label;
    case '>': return LineKind::command;
    default: return LineKind::file;
    }
}

FileKind file_kind(std::string_view name)
{
    if (name.size() < 3) return FileKind::other;
    // No dot is required: "XGIF" counts as gif, while "A.JPEG" ends in "PEG" and is other.
    const std::string_view ext = name.substr(name.size() - 3);
    struct Entry {
        std::string_view ext;
        FileKind kind;
    };
    static constexpr Entry kinds[] = {
        {"GIF", FileKind::gif}, {"BMP", FileKind::bmp}, {"WAV", FileKind::wav},
        {"MID", FileKind::mid}, {"EXE", FileKind::exe}, {"REG", FileKind::reg},
    };
    for (const auto& k : kinds)
        if (equal_ignoring_case(ext, k.ext)) return k.kind;
    return FileKind::other;
}

void upper_case_before_quote(std::string& line)
{
    for (char& c : line) {
        if (c == '"') break;
        c = upper_ascii(c);
    }
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    // Equal lengths also make every index into a valid for b.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    return true;
}

} // namespace language
