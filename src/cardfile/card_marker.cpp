#include "cardfile/card_marker.h"

namespace cardfile {

namespace {

// The two halves are read through volatile objects one byte at a time, so the
// optimiser cannot fold them into one constant (an 8-byte immediate store
// would put the whole marker into the program's code).
const volatile char first_half[4] = {'>', '>', 'M', 'A'};
const volatile char second_half[4] = {'R', 'K', '<', '<'};

} // namespace

std::string card_marker()
{
    std::string marker(marker_size, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        marker[i] = first_half[i];
        marker[4 + i] = second_half[i];
    }
    return marker;
}

} // namespace cardfile
