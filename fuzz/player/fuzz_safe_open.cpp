// Feeds arbitrary bytes to the safe-open rule's content judgement: the
// first byte picks the file name's type, the rest is the file's start. It
// checks what the rule promises: a file judged openable shows a media kind
// on the list, its name agrees with that kind, and no desktop-entry group
// stands in it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/media_kind.h"
#include "platform/safe_open.h"

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

constexpr std::array<std::string_view, 12> names = {
    "a.gif", "a.WAV", "a.mid", "a.avi", "a.png", "a.jpg", "a.bmp", "a.txt", "a.desktop", "a.svg", "a", "a.mp3",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view name = names[data[0] % names.size()];
    const std::string_view start(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!platform::is_openable_content(name, start)) return 0;
    const platform::MediaKind* kind = platform::sniff_media_kind(start);
    check(kind != nullptr);
    check(platform::name_agrees(*kind, name));
    check(start.find("Desktop Entry]") == std::string_view::npos);
    check(name != "a.txt" && name != "a.desktop" && name != "a.svg" && name != "a");
    return 0;
}
