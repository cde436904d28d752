/*
 * Sorts playlist lines into classes by their first character and ending, and shortens or splits
 * file paths. The functions keep no state; one overload of make_relative merely takes the working
 * directory from the composer's state.
 */
#include "composer/line_classes.h"

#include "composer/composer_state.h"


#include <cctype>

namespace composer {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// `tail` must be given in capitals, since only `s` is converted. The casts keep toupper defined
// for bytes above 127.
bool ends_with_no_case(std::string_view s, std::string_view tail)
{
    if (s.size() < tail.size()) return false;
    s.remove_prefix(s.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(tail[i])) return false;
    return true;
}

} // namespace

bool is_image_line(std::string_view text)
{
    // A name with a blank, such as "my pic.bmp", is therefore classed as file, not image.
    if (text.empty() || text.find(' ') != std::string_view::npos) return false;
    if (text[0] == '#' || text[0] == '>' || text[0] == ';') return false;
    return ends_with_no_case(text, ".BMP") || ends_with_no_case(text, ".GIF");
}

LineClass line_class(std::string_view text)
{
    if (text.empty()) return LineClass::terminator;
    if (is_image_line(text)) return LineClass::image;
    switch (text[0]) {
    case '>': return LineClass::command;
    case '#': return LineClass::label;
    case ';': return LineClass::comment;
    case ' ': return LineClass::legacy;
    default: return LineClass::file;
    }
}

void make_relative(std::string& path, std::string_view working_dir)
{
    // A longer path also guarantees that the index path[working_dir.size()] below is valid.
    if (working_dir.empty() || path.size() <= working_dir.size()) return;
    if (path.compare(0, working_dir.size(), working_dir) != 0) return;
    if (is_separator(working_dir.back())) {
        // With "/a", "/a/b.bmp" becomes "b.bmp", but "/ab/c.bmp" stays, because no separator
        // follows the matching part.
        path.erase(0, working_dir.size());
    } else if (is_separator(path[working_dir.size()])) {
        path.erase(0, working_dir.size() + 1);
    }
}

void make_relative(const ComposerState& s, std::string& path) { make_relative(path, s.mode.working_dir); }

std::string split_path(std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/:");
    if (cut == std::string::npos) return path;
    std::string file = path.substr(cut + 1);
    // The separator goes too: "/a/b.bmp" leaves "/a", and "/b.bmp" leaves an empty path.
    path.erase(cut);
    return file;
}

} // namespace composer
