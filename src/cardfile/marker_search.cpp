#include "cardfile/marker_search.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cardfile/card_marker.h"

namespace cardfile {

namespace {

// The program's own file is searched at every start without a card on the
// command line, so it is read in large pieces: a piece overlaps the one
// before by the marker's length less one byte, so a marker lying across
// two pieces is still seen, and the first marker is found as it would be
// in any smaller pieces.
constexpr std::size_t chunk_size = 1 << 16;
constexpr std::size_t overlap = marker_size - 1;

} // namespace

std::optional<std::int64_t> find_marker_end(platform::File& file)
{
    const std::string marker = card_marker();
    std::vector<char> chunk(chunk_size);
    std::int64_t position = file.tell();
    if (position < 0 || !file.seek(position)) return std::nullopt;
    std::size_t kept = 0;   // bytes at the front of chunk carried over from the piece before
    for (;;) {
        const std::size_t got = kept + file.read(chunk.data() + kept, chunk_size - kept);
        const std::string_view piece(chunk.data(), got);
        if (const std::size_t at = piece.find(marker); at != std::string_view::npos)
            return position + static_cast<std::int64_t>(at + marker_size);
        if (got < chunk_size) return std::nullopt;
        // Each piece moves on by chunk_size - overlap bytes, so the search ends.
        std::copy(chunk.end() - static_cast<std::ptrdiff_t>(overlap), chunk.end(), chunk.begin());
        kept = overlap;
        position += static_cast<std::int64_t>(chunk_size - overlap);
    }
}

std::optional<std::int64_t> find_card_after_marker(platform::File& file)
{
    const auto start = find_marker_end(file);
    if (!start || !file.seek(*start)) return std::nullopt;
    if (!file.read_byte()) return std::nullopt;   // nothing follows the marker
    if (!file.seek(*start)) return std::nullopt;
    return start;
}

bool search_card_marker(platform::File& file) { return find_card_after_marker(file).has_value(); }

} // namespace cardfile
