/*
 * Answers the time questions through one replaceable pair of functions, which starts out as the
 * system clock's.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace platform {

namespace {

std::uint32_t system_hundredths()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // At 13:05:09 and 250 ms this is ((13 * 60 + 5) * 60 + 9) * 100 + 25 = 4710925.
    return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + ms / 10);
}

std::uint64_t system_milliseconds()
{
    using namespace std::chrono;
    // The steady clock doesn't jump when the wall clock is set, so differences stay usable as
    // intervals.
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ClockSource& source()
{
    static ClockSource s{system_hundredths, system_milliseconds};
    return s;
}

} // namespace

std::uint32_t hundredths_since_midnight() { return source().hundredths_since_midnight(); }
std::uint64_t milliseconds_now() { return source().milliseconds_now(); }

void set_clock_source(ClockSource s)
{
    // Calling an empty std::function throws, so a source that supplies only one of the two gets
    // the system's for the other.
    if (!s.hundredths_since_midnight) s.hundredths_since_midnight = system_hundredths;
    if (!s.milliseconds_now) s.milliseconds_now = system_milliseconds;
    source() = std::move(s);
}

void use_system_clock() { source() = ClockSource{system_hundredths, system_milliseconds}; }

} // namespace platform
