/*
 * Reads a script byte by byte, folding line ends as it goes, into a string the caller supplies.
 */
#include "installer/script_file.h"

namespace installer {

bool ScriptFile::open(std::string_view host_path)
{
    file_ = platform::File::open_read(host_path);
    return file_.is_open();
}

bool ScriptFile::read_line(std::string& line)
{
    line.clear();
    if (!file_.is_open()) return false;
    bool any = false;
    while (line.size() < line_buffer_size - 1) {
        auto byte = file_.read_byte();
        if (!byte) break;
        any = true;
        char c = static_cast<char>(*byte);
        // One byte of lookahead decides: a line feed replaces the carriage return, anything else
        // is put back for the next read.
        if (c == '\r') {
            auto next = file_.read_byte();
            if (next && *next == '\n') c = '\n';
            else if (next) file_.skip(-1);
        }
        line.push_back(c);
        if (c == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // A blank line gives an empty string but true, so only the result tells it from the end.
    return any;
}

} // namespace installer
