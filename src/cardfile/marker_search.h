#pragma once
// Finding a packed card inside a file that does not begin with "GIF": the
// card starts right after the card marker and its zero byte.

#include <cstdint>
#include <optional>

#include "platform/file.h"

namespace cardfile {

// Searches `file` from its current position for the first marker, reading
// it in overlapping pieces so that a marker lying across two of them is
// still seen. On success the file is positioned at the
// first byte after the marker's zero byte and that offset is returned; the
// search fails when the marker is absent or nothing follows it.
std::optional<std::int64_t> find_card_after_marker(platform::File& file);

// The same as a yes or no, in the form the stream reader takes a search
// (codecs::MarkerSearch).
bool search_card_marker(platform::File& file);

// The offset just after the first marker (and its zero byte) from the
// current position, or nothing; the file position is left unspecified. The
// self-playing build copies a stub up to this point.
std::optional<std::int64_t> find_marker_end(platform::File& file);

} // namespace cardfile
