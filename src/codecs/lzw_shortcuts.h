#pragma once
// How the GIF decoder holds its strings beside the code table:
// - `short_string`: a string of up to 7 bytes, whole, with its length in the
//   top byte, so that it is written with one 8-byte store (the bytes past its
//   end are overwritten by what follows) and found with one read. The bytes
//   past the string's end are zero. Such strings need no prefix, suffix or
//   length entry. 0 stands for every code that is not such a string: a longer
//   string, the clear and end codes and every code not yet defined, so that
//   one test of the word tells whether a code takes the quick way.
// - for a string of 8 bytes and more, the code table's prefix, suffix and
//   length entries, and in `where` the offset in the picture buffer where the
//   string already stands in one row, so that it is copied instead of walked.
//   A walk follows the prefixes down to the first string held whole.
// All zero is a valid start state: the decoder sets the roots itself.

#include <array>
#include <cstdint>

#include "codecs/lzw_table.h"

namespace codecs {

struct LzwShortcuts {
    static constexpr std::uint32_t nowhere = 0xFFFFFFFF;
    static constexpr unsigned short_max = 7;   // bytes of the longest short form

    std::array<std::uint64_t, LzwTable::entries> short_string{};
    std::array<std::uint32_t, LzwTable::entries> where{};
    unsigned top = 0;   // no code above this one has a short form set
};

} // namespace codecs
