#pragma once
// The install script as the interpreter reads it: line by line in text
// mode (a carriage return before a line feed is dropped), each line into a
// buffer of 200 bytes, so a line holds at most 199 characters with its
// line feed; a longer line comes out in parts, each a line of its own.

#include "platform/file.h"

#include <string>
#include <string_view>

namespace installer {

inline constexpr std::size_t line_buffer_size = 200;

class ScriptFile {
public:
    // Opens the script; false when it cannot be read (a folder does not open).
    bool open(std::string_view host_path);
    bool is_open() const { return file_.is_open(); }
    void close() { file_.close(); }
    // The next line without its line feed; false at the end of the file.
    bool read_line(std::string& line);

private:
    platform::File file_;
};

} // namespace installer
