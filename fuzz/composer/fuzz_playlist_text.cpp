// Feeds arbitrary bytes to the playlist reader and checks what it promises:
// every line fits the line buffer and holds no line feed, the playlist ends
// in the empty terminator, and what is written out reads back to the same
// lines (a second reading converts nothing).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "composer/playlist_text.h"

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const composer::PlaylistRead read = composer::read_playlist_text(text);
    check(!read.lines.empty() && read.lines.back().empty());
    for (const auto& line : read.lines) {
        check(line.size() <= composer::max_line_length);
        check(line.find('\n') == std::string_view::npos);
    }
    const composer::PlaylistRead again = composer::read_playlist_text(composer::playlist_file_text(read.lines));
    check(again.lines == read.lines);
    check(!again.converted);
    return 0;
}
