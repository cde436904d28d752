#pragma once
// The kinds of file the desktop may be asked to open for a card: sounds,
// music, films and raster pictures, each known by its first bytes (the
// signatures the desktop's type database, shared-mime-info, matches them
// by) and by the file name types that go with it. Anything else (text,
// documents, vector pictures, which may hold scripts, archives, programs,
// launchers) is not on the list.

#include <span>
#include <string_view>

namespace platform {

struct MediaKind {
    std::string_view mime;                        // "image/gif"
    std::span<const std::string_view> types;      // the name types that go with it, lower case
};

// The media kind the file's first bytes show, or nullptr when they show
// none on the list.
const MediaKind* sniff_media_kind(std::string_view start);

// Whether the file name's type (after its last point) is one of the kind's.
bool name_agrees(const MediaKind& kind, std::string_view name);

} // namespace platform
