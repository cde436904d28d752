#pragma once
// Seconds as a playlist writes them: whole seconds with an optional fraction.
//
// One digit after the point is tenths, two digits are hundredths, and more
// digits are read as a count of hundredths: 1.5 is 150 hundredths, 1.05 is
// 105, 1.125 is 100 + 125 = 225. Leading spaces are skipped; reading stops at
// the first character that does not fit, so a trailing word such as
// "seconds" is ignored. A sign is not read: "-2" is 0 (a hold is never
// negative). Values too large for 32 bits stay at the largest value, so a huge
// hold stays huge instead of wrapping round to a short one.

#include <cstdint>
#include <string_view>

namespace language {

struct Seconds {
    std::int32_t whole = 0;       // the whole seconds written before the point
    std::int32_t hundredths = 0;  // the full time in hundredths of a second
};

Seconds read_seconds(std::string_view text);

inline std::int32_t seconds_in_hundredths(std::string_view text) { return read_seconds(text).hundredths; }

} // namespace language
