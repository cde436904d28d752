#include "stub/player_place.h"

namespace stub {

namespace {

// The reserved field. volatile: the values are read from the loaded file at
// run time, never folded into the code as the zeros they were linked with.
struct PlaceField {
    char tag[place_tag_size];
    unsigned char offset[8];
    unsigned char length[8];
    unsigned char digest[8];
};
static_assert(sizeof(PlaceField) == place_field_size);

[[gnu::used]] const volatile PlaceField field = {
    {'v', 'l', 'p', 'a', 'k', ' ', 'p', 'l', 'a', 'y', 'e', 'r', ' ', 'a', 't', ':'}, {}, {}, {}};

std::uint64_t read_le64(const volatile unsigned char* p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

} // namespace

PlayerPlace player_place() { return {read_le64(field.offset), read_le64(field.length), read_le64(field.digest)}; }

} // namespace stub
