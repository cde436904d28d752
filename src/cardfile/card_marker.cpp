#include "cardfile/card_marker.h"

#include <array>

namespace cardfile {

namespace {

// The two halves are read through volatile objects one byte at a time, so the
// optimiser cannot fold them into one constant (an 8-byte immediate store
// would put the whole marker into the program's code).
const volatile char first_half[4] = {'>', '>', 'M', 'A'};
const volatile char second_half[4] = {'R', 'K', '<', '<'};

std::array<char, marker_size> marker{};
bool built = false;

} // namespace

void build_card_marker()
{
    for (std::size_t i = 0; i < 4; ++i) {
        marker[i] = first_half[i];
        marker[4 + i] = second_half[i];
    }
    marker[8] = '\0';
    built = true;
}

std::string_view card_marker()
{
    if (!built) build_card_marker();
    return std::string_view(marker.data(), marker.size());
}

} // namespace cardfile
