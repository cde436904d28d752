#include "language/seconds.h"

#include <limits>

namespace language {

namespace {

constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at the front of `text` (taking them off), staying at `most`
// once the value is that large. `digits` counts the digits read.
std::int64_t read_digits(std::string_view& text, int& digits)
{
    std::int64_t value = 0;
    digits = 0;
    while (!text.empty() && is_digit(text.front())) {
        value = value * 10 + (text.front() - '0');
        if (value > most) value = most;
        text.remove_prefix(1);
        ++digits;
    }
    return value;
}

} // namespace

Seconds read_seconds(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);

    int digits = 0;
    const std::int64_t whole = read_digits(text, digits);
    std::int64_t fraction = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        fraction = read_digits(text, digits);
        // One digit is tenths; two or more are a count of hundredths.
        if (digits == 1) fraction *= 10;
    }
    std::int64_t hundredths = whole * 100 + fraction;
    if (hundredths > most) hundredths = most;
    return {static_cast<std::int32_t>(whole), static_cast<std::int32_t>(hundredths)};
}

} // namespace language
