// Gives the web card writer an outside GIF file twice: first as the card's
// first picture, then as a later one, placed, delayed and erased as the
// input's first byte says. The web card it makes must be one the writer
// itself takes back, and a refused file must leave nothing of itself.
//
// The first byte: bit 0 moves the pictures right, bit 1 down, bit 2 gives
// them a delay, bit 3 picks the erase code, bit 4 answers the looping
// question, bit 5 places the first picture too. The rest is the GIF file.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "codecs/web_card_writer.h"
#include "platform/file.h"

namespace {

// Scratch files live in the build tree, one pair per process.
std::string scratch(const char* name)
{
    return std::string(VORLIN_FUZZ_SCRATCH) + "/web-card-" + std::to_string(::getpid()) + name;
}

void check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "web card writer: %s\n", what);
    std::abort();
}

// Inputs larger than this are skipped: each image can grow by a copied
// colour table, so the web card stays a few megabytes at most.
constexpr std::size_t max_input = 16 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > max_input) return 0;
    const std::uint8_t how = data[0];
    const std::span<const std::uint8_t> gif(data + 1, size - 1);
    codecs::WebPlacement later;
    later.left = (how & 0x01) ? 7 : 0;
    later.top = (how & 0x02) ? 70000 : 0;   // beyond 16 bits: clamped
    later.delay = (how & 0x04) ? 25 : 0;
    later.erase_code = (how & 0x08) ? codecs::erase_to_previous : codecs::erase_to_background;
    const codecs::WebPlacement first = (how & 0x20) ? later : codecs::WebPlacement{};
    int questions = 0;
    const auto ask = [&] {
        ++questions;
        return (how & 0x10) != 0;
    };

    const std::string path = scratch(".gif");
    codecs::WebCardWriter writer;
    if (!writer.open(path)) return 0;
    const codecs::WebStatus as_first = writer.add_picture(gif, first, ask);
    const codecs::WebStatus as_later = writer.add_picture(gif, later, ask);
    check(as_first == as_later || as_first == codecs::WebStatus::write_failed ||
              as_later == codecs::WebStatus::write_failed,
          "the same file is taken once and refused once");
    check(questions <= 1, "the looping question is asked more than once");
    if (!writer.finish()) return 0;

    const auto card = platform::read_whole_file(path);
    std::remove(path.c_str());
    check(card.has_value(), "the web card cannot be read back");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(card->data()), card->size());
    check(bytes.size() >= 7 && std::string_view(card->data(), 6) == "GIF89a" && bytes.back() == 0x3B,
          "the web card lacks its signature or trailer");
    if (as_first != codecs::WebStatus::written) {
        check(bytes.size() == 7, "a refused file left bytes in the web card");
        return 0;
    }

    // The web card, read as a source file itself, is taken whole.
    codecs::WebCardWriter again;
    if (!again.open(scratch("-again.gif"))) return 0;
    check(again.add_picture(bytes, codecs::WebPlacement{}, [] { return false; }) == codecs::WebStatus::written,
          "the writer refuses its own web card");
    again.discard();
    return 0;
}
