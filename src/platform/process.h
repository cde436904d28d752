#pragma once
// Starting other programs. A program is started directly with its arguments,
// never through a shell, so a path with blanks or shell characters travels
// as one argument and is never interpreted.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts `program` (found on PATH when it has no slash) with `arguments`
// and returns at once. False when it could not be started.
bool start_program(std::string_view program, const std::vector<std::string>& arguments);

// Opens a file or address with the desktop's application for it
// (xdg-open). False when no opener could be started.
bool shell_open(std::string_view path);

} // namespace platform
