#pragma once
// What kind of playlist line a text is, by its first character and its
// ending, and the two path helpers the commands use on file names.

#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

enum class LineClass { image, command, label, comment, legacy, terminator, file };

// No blank at all, not starting with "#", ">" or ";", and ending in ".BMP"
// or ".GIF" in any letter case.
bool is_image_line(std::string_view text);
LineClass line_class(std::string_view text);

// Removes `working_dir` and the separator after it from the front of
// `path` (exact letter case); a working directory that ends in a separator
// (a root) loses only itself. Other paths stay as they are. Backslashes and
// slashes both separate.
void make_relative(std::string& path, std::string_view working_dir);
// make_relative against the composer's working directory.
void make_relative(const ComposerState& s, std::string& path);

// Cuts `path` at its last backslash, slash or colon: `path` keeps the
// directory part and the file part is returned; a path with none of them
// is returned whole and `path` stays as it is.
std::string split_path(std::string& path);

} // namespace composer
