// vlpak_pack STUB PLAYER OUTPUT: makes vlpak. Writes the stub, then the
// player compressed in the SZDD format, and sets the stub's constants (the
// player's offset and length, and the compressed player's digest) in its
// reserved field. The stub must be stripped before: nothing may change its
// bytes once the offset is known.

#include "stub/player_place.h"

#include "platform/console.h"
#include "platform/file.h"
#include "platform/run_dir.h"
#include "platform/szdd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

int fail(const std::string& why)
{
    platform::write_stderr("vlpak_pack: " + why + "\n");
    return 1;
}

void put_le64(std::string& bytes, std::size_t at, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return fail("usage: vlpak_pack STUB PLAYER OUTPUT");
    const std::string output = argv[3];
    auto stub = platform::read_whole_file(argv[1]);
    if (!stub) return fail(std::string("cannot read ") + argv[1]);
    const auto player = platform::read_whole_file(argv[2]);
    if (!player) return fail(std::string("cannot read ") + argv[2]);

    const std::string_view tag = stub::place_tag();
    const std::size_t at = stub->find(tag);
    if (at == std::string::npos || stub->find(tag, at + 1) != std::string::npos)
        return fail(std::string(argv[1]) + " does not hold the player's place exactly once");
    if (at + stub::place_field_size > stub->size()) return fail(std::string(argv[1]) + " ends inside the player's place");

    const auto* p = reinterpret_cast<const std::uint8_t*>(player->data());
    const std::vector<std::uint8_t> packed = platform::szdd::compress({p, player->size()});
    if (packed.empty()) return fail(std::string(argv[2]) + " is too large for the SZDD format");
    put_le64(*stub, at + stub::place_tag_size, stub->size());
    put_le64(*stub, at + stub::place_tag_size + 8, packed.size());
    put_le64(*stub, at + stub::place_tag_size + 16, stub::player_digest(packed.data(), packed.size()));

    std::string bytes = std::move(*stub);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    if (!platform::write_whole_file(output, bytes) || !platform::add_run_bit(output))
        return fail("cannot write " + output);
    return 0;
}
