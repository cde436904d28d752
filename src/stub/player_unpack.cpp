#include "stub/player_unpack.h"

#include "platform/file.h"
#include "platform/szdd.h"

namespace stub {

Unpacked load_player(const std::string& card_program, const PlayerPlace& place)
{
    Unpacked u;
    if (place.offset == 0 || place.length == 0 || place.length > player_limit) {
        u.why = "this program carries no player";
        return u;
    }
    platform::File in = platform::File::open_read(card_program);
    if (!in) {
        u.why = "cannot read " + card_program;
        return u;
    }
    const std::int64_t size = in.size();
    std::vector<std::uint8_t> packed;
    if (size < 0 || place.offset > static_cast<std::uint64_t>(size) ||
        place.length > static_cast<std::uint64_t>(size) - place.offset) {
        u.why = "the player in " + card_program + " is cut short";
        return u;
    }
    packed.resize(static_cast<std::size_t>(place.length));
    if (!in.seek(static_cast<std::int64_t>(place.offset)) || in.read(packed.data(), packed.size()) != packed.size()) {
        u.why = "the player in " + card_program + " is cut short";
        return u;
    }
    if (player_digest(packed.data(), packed.size()) != place.digest) {
        u.why = std::string(damaged_player_message);
        return u;
    }
    platform::szdd::Expanded e = platform::szdd::expand(packed, player_limit);
    if (!e.ok) {
        u.why = "the player in " + card_program + " is damaged: " + e.error;
        return u;
    }
    u.ok = true;
    u.player = std::move(e.bytes);
    return u;
}

} // namespace stub
