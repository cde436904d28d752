#pragma once
// Cutting a script line into tokens. A token is a quoted text (kept as it
// is, up to the closing quote) or a run of characters up to a blank, a tab,
// the line's end or one of the delimiters "(", ",", ")", ";", turned to
// upper case. A delimiter after a token is consumed with the blanks around
// it, and a second delimiter right after it too (an empty argument is
// written as a pair of double quotes). Tokens live in a ring of ten buffers of 140 bytes, so a token
// holds at most 139 characters (a longer one is cut) and stays valid until
// ten further tokens have been read.

#include <array>
#include <string>
#include <string_view>

namespace installer {

inline constexpr std::size_t token_buffers = 10;
inline constexpr std::size_t token_buffer_size = 140;

class Tokenizer {
public:
    // Starts on a new line (a copy of it is kept).
    void start(std::string_view line)
    {
        line_ = std::string(line);
        rest_ = line_;
    }
    // The next token (empty when the line has none left). An unclosed quote
    // shows the rest of the line in an "Unmatched Quote" box and gives what
    // was collected.
    std::string_view next_token();

private:
    std::array<std::string, token_buffers> ring_;
    std::size_t next_buffer_ = 0;
    std::string line_;
    std::string_view rest_;
};

} // namespace installer
