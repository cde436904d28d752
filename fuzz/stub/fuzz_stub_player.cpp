// The stub's reading of a card program: any bytes as the program file, with
// the player's place and digest taken from the input's first bytes. Checks
// that a player whose digest does not match is refused as damaged before it
// is expanded, and that an accepted one is exactly its stated length.
//
// Input: byte 0 flags (bit 0: the digest is the right one), bytes 1-2 the
// offset, bytes 3-4 the length (little-endian, of the program file), then
// the program file itself, written to "card" in the current folder.

#include "stub/player_unpack.h"

#include "platform/file.h"
#include "platform/szdd.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5) return 0;
    const std::uint8_t* file = data + 5;
    const std::size_t file_size = size - 5;
    stub::PlayerPlace place;
    place.offset = data[1] | std::uint64_t{data[2]} << 8;
    place.length = data[3] | std::uint64_t{data[4]} << 8;
    const bool in_file = place.offset <= file_size && place.length <= file_size - place.offset;
    const bool right_digest = (data[0] & 1) != 0;
    if (in_file) {
        place.digest = stub::player_digest(file + place.offset, static_cast<std::size_t>(place.length));
        if (!right_digest) place.digest ^= std::uint64_t{data[0]} << 8 | 1;
    }
    // Removed first: a file replaced is closed on a thread of its own, which
    // a thousand runs a second would outrun.
    platform::delete_file("card");
    if (!platform::write_whole_file("card", std::string(reinterpret_cast<const char*>(file), file_size)))
        std::abort();

    const stub::Unpacked u = stub::load_player("card", place);
    if (u.ok && !u.why.empty()) std::abort();
    if (!u.ok && u.why.empty()) std::abort();
    if (!u.ok && !u.player.empty()) std::abort();
    // Outside the file, or with a wrong digest, nothing is expanded.
    if (u.ok && (!in_file || !right_digest || place.offset == 0 || place.length == 0)) std::abort();
    if (in_file && !right_digest && place.offset != 0 && place.length != 0 && u.why != stub::damaged_player_message)
        std::abort();
    if (u.ok) {
        const std::span<const std::uint8_t> packed(file + place.offset, static_cast<std::size_t>(place.length));
        if (u.player.size() != platform::szdd::stated_length(packed)) std::abort();
    }
    return 0;
}
