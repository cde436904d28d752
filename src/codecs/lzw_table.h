#pragma once
// The LZW code table: four parallel arrays of 4099 16-bit entries and a
// scratch area in which the decoder assembles one string back to front. The
// decoder enters the strings of 8 bytes and more here and keeps shorter ones
// whole beside the table; the chain is the reference encoder's (the chain
// walk the encoder is checked against). Each decoder owns one.

#include <array>
#include <cstddef>
#include <cstdint>

namespace codecs {

struct LzwTable {
    static constexpr int entries = 4099;       // codes 0 to 4098
    static constexpr int max_code = 4095;      // codes never exceed this
    static constexpr std::uint16_t sentinel = 4098;   // ends every encoder chain

    std::array<std::uint16_t, entries> prefix{};   // code of the string without its last byte
    std::array<std::uint16_t, entries> suffix{};   // last byte of the string
    std::array<std::uint16_t, entries> length{};   // bytes in the string; 1 for a root code
    std::array<std::uint16_t, entries> chain{};    // reference encoder: next code ending in the same byte
    std::array<std::uint8_t, 4096> scratch{};

    // Resets the table for root code size `root_bits` (1 to 8): every code
    // from 0 to the end code gets suffix = code, prefix = clear code,
    // length 1, chain = sentinel; the sentinel's length is 4098.
    void reset(int root_bits);
};

} // namespace codecs
