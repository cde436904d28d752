#pragma once
// Where vlpak's file carries the compressed player, and how long it is: two
// constants of the stub, kept in a reserved field of its data. The stub is
// linked with both at zero; packing the player behind it (vlpak_pack) finds
// the field by its tag and writes the player's offset and length into it,
// 64 bits each, little-endian, and a digest of the compressed player, by
// which the stub knows a damaged player before it starts it. Whatever
// follows the player (a marker and a card) is never read by the stub.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stub {

// The field: the tag, then the offset, the length and the digest.
inline constexpr std::size_t place_tag_size = 16;
inline constexpr std::size_t place_field_size = place_tag_size + 8 + 8 + 8;

struct PlayerPlace {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint64_t digest = 0;
};

// The digest of the compressed player: 64-bit FNV-1a. It guards against
// damage on the way (a flipped bit, a cut), not against someone who
// rewrites the card program, who could change the stub as well.
inline std::uint64_t player_digest(const std::uint8_t* bytes, std::size_t size)
{
    std::uint64_t h = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3u;
    }
    return h;
}

// The constants as this program's file holds them (zero in an unpacked stub).
PlayerPlace player_place();

// The tag, for the packing tool. The stub itself never names it, so the
// only copy of the tag in the stub's file is the field.
std::string_view place_tag();

} // namespace stub
