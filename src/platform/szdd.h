#pragma once
// SZDD, the compressed-file format of the old LZ expansion library: a
// 14-byte head ("SZDD" 88 F0 27 33, mode 'A', the file name's missing last
// character, the expanded length, 32 bits little-endian) and LZSS data over
// a 4096-byte ring buffer that starts filled with spaces and is written from
// position 4096 - 16. Each flag byte describes the next eight items, least
// significant bit first: 1 is a literal byte, 0 a two-byte reference (lo,
// hi) to ring position lo + (hi & 0xF0) * 16, length (hi & 0x0F) + 3.
//
// The self-player stub expands the player it carries with this, the card
// build compresses it, and the installer expands distribution files.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::szdd {

inline constexpr std::size_t header_size = 14;               // "SZDD" 88 F0 27 33, 'A', missing char, length
inline constexpr std::size_t ring_size = 4096;
inline constexpr std::size_t ring_start = ring_size - 16;
inline constexpr std::size_t min_match = 3;
inline constexpr std::size_t max_match = 18;

// True when the 8 magic bytes are there.
bool is_szdd(std::span<const std::uint8_t> data);

// The length the head states; 0 when `data` is not an SZDD head.
std::uint32_t stated_length(std::span<const std::uint8_t> data);

struct Expanded {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Expands a whole SZDD image; refuses (ok false, error says why) a damaged
// or short one, and never produces more than `limit` bytes (nor more than
// the stated length). Bytes after the stated length has been produced are
// ignored.
Expanded expand(std::span<const std::uint8_t> data, std::size_t limit);

// Compresses `data` (with a real match search, so runs and repeats shrink)
// into a complete SZDD image that expands to exactly `data`. The length
// field is 32 bits: an input of 4 GiB or more gives an empty result.
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data, char missing_char = 0);

} // namespace platform::szdd
