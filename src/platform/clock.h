#pragma once
// The clock. The program reads the time of day in hundredths of a second
// since midnight, and measures intervals in milliseconds. Both come from the
// active clock source: the system clock normally, the virtual clock of the
// headless platform in tests and batch runs (where time only moves when the
// platform runs it forward).

#include <cstdint>
#include <functional>

namespace platform {

// Hundredths of a second since midnight, local time: 0 to 8 639 999.
std::uint32_t hundredths_since_midnight();

// Milliseconds on a steady clock with an arbitrary origin; never goes back.
std::uint64_t milliseconds_now();

// A clock source answers both questions. The default reads the system clock.
struct ClockSource {
    std::function<std::uint32_t()> hundredths_since_midnight;
    std::function<std::uint64_t()> milliseconds_now;
};
void set_clock_source(ClockSource source);
void use_system_clock();

} // namespace platform
