#pragma once
// The player a card program carries: its compressed bytes read at the
// place the stub's constants name, checked against their digest, expanded.

#include "stub/player_place.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stub {

// More than any player build needs; a damaged length field asks no more.
inline constexpr std::size_t player_limit = std::size_t(1) << 30;

inline constexpr std::string_view damaged_player_message = "This card's player is damaged.";

struct Unpacked {
    bool ok = false;
    std::vector<std::uint8_t> player;
    std::string why;   // when not ok: what to tell the user
};

// Reads, checks and expands the player of `card_program` at `place`.
Unpacked load_player(const std::string& card_program, const PlayerPlace& place);

} // namespace stub
