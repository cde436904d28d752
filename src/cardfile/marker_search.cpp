#include "cardfile/marker_search.h"

#include <algorithm>
#include <array>

#include "cardfile/card_marker.h"

namespace cardfile {

namespace {

constexpr std::size_t chunk_size = 120;
constexpr std::size_t step_back = 20;

} // namespace

std::optional<std::int64_t> find_marker_end(platform::File& file)
{
    const std::string_view marker = card_marker();
    std::array<char, chunk_size> chunk{};
    std::int64_t position = file.tell();
    if (position < 0) return std::nullopt;
    for (;;) {
        if (!file.seek(position)) return std::nullopt;
        const std::size_t got = file.read(chunk.data(), chunk.size());
        for (std::size_t i = 0; i + marker_size <= got; ++i)
            if (std::equal(marker.begin(), marker.end(), chunk.begin() + static_cast<std::ptrdiff_t>(i)))
                return position + static_cast<std::int64_t>(i + marker_size);
        if (got < chunk_size) return std::nullopt;
        // Each chunk moves on by 100 bytes, so the search always ends.
        position += static_cast<std::int64_t>(got - step_back);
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
