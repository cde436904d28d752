/*
 * Checks how the text of a duration becomes whole seconds and a total in hundredths. Reading skips
 * leading spaces and stops at the first character that does not fit, so bad text gives 0 rather
 * than an error, and values too big for 32 bits stay at the maximum.
 */
#include "language/seconds.h"

#include <gtest/gtest.h>

#include <limits>

namespace language {
namespace {

TEST(Seconds, FractionDigits)
{
    struct Case {
        const char* text;
        std::int32_t whole;
        std::int32_t hundredths;
    };
    // A single fraction digit is multiplied by ten; longer fractions are added as they stand. So
    // "1.5" is 100+50 = 150, "1.125" is 100+125 = 225 and "98.999" is 9800+999 = 10799.
    const Case cases[] = {
        {"2", 2, 200},
        {"1.5", 1, 150},        // one digit: tenths
        {"1.05", 1, 105},       // two digits: hundredths
        {"1.50", 1, 150},
        {"0.25", 0, 25},
        {"1.125", 1, 225},      // three digits: a count of hundredths
        {"98.999", 98, 10799},
        {"999", 999, 99900},
        {"640", 640, 64000},
        {"641", 641, 64100},
        {"0", 0, 0},
        {".5", 0, 50},
        {"3.", 3, 300},
        {"", 0, 0},
        {"   ", 0, 0},
        {"  1.5", 1, 150},              // leading spaces skipped
        {"2 seconds", 2, 200},          // a trailing word is ignored
        {"1.5seconds", 1, 150},
        {"abc", 0, 0},
        {"-2", 0, 0},                   // no sign
        {"1.2.3", 1, 120},              // reading stops at the second point
    };
    for (const auto& c : cases) {
        const Seconds s = read_seconds(c.text);
        EXPECT_EQ(s.whole, c.whole) << '"' << c.text << '"';
        EXPECT_EQ(s.hundredths, c.hundredths) << '"' << c.text << '"';
        EXPECT_EQ(seconds_in_hundredths(c.text), c.hundredths);
    }
}

TEST(Seconds, HugeValuesStayHuge)
{
    constexpr auto most = std::numeric_limits<std::int32_t>::max();
    // 21474836*100 still fits below 2147483647. One second more would need 2147483700, so the
    // total is held at the maximum instead of wrapping to a negative time.
    EXPECT_EQ(read_seconds("21474836").hundredths, 2147483600);
    EXPECT_EQ(read_seconds("21474837").hundredths, most);
    EXPECT_EQ(read_seconds("99999999999999999999").whole, most);
    EXPECT_EQ(read_seconds("99999999999999999999").hundredths, most);
    EXPECT_EQ(read_seconds("1.99999999999999999999").hundredths, most);
}

} // namespace
} // namespace language
