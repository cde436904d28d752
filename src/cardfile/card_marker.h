#pragma once
// The card marker: the eight characters that separate a program file from the
// packed card appended to it, followed by one zero byte (9 bytes in all).
//
// The marker is put together from two halves each time it is asked for, so
// that no program file of ours ever holds it in one run of bytes: the marker
// search is run on the program's own file when it starts without a command
// line, and a whole copy in its data would be found as a card that is not
// there.

#include <cstddef>
#include <string>

namespace cardfile {

inline constexpr std::size_t marker_size = 9;   // eight characters and the zero byte

// The 9 marker bytes, zero byte included.
std::string card_marker();

} // namespace cardfile
