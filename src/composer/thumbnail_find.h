#pragma once
// Which picture stands for an entry of the main list, and its thumbnail.
//
// A card HELLO.MRW or HELLO.VLN is shown by HELLO.BMP, else HELLO.GIF, else
// the first picture its playlist HELLO.MRW shows outside actor definitions;
// a category [XMAS] by XMAS/XMAS.BMP, XMAS/XMAS.GIF or the first picture of
// XMAS/XMAS.MRW; an image line by its own picture. Names are relative to
// `folder` (the working directory); a picture named in a playlist is taken
// relative to the playlist's folder. Letter case is ignored where the name
// as written is not there.

#include "composer/thumbnail_cache.h"

#include <string>
#include <string_view>

namespace composer {

// The lines of a playlist read when looking for its first picture.
inline constexpr int thumbnail_playlist_lines = 4096;

// The full path of the picture that stands for `entry`, or none.
std::optional<std::string> find_thumbnail_picture(ThumbnailCache& cache, const std::string& folder,
                                                  std::string_view entry);

// Whether `entry` has a picture; with `load`, its thumbnail (decoded or
// kept), null when there is no picture or it cannot be read.
bool has_thumbnail(ThumbnailCache& cache, const std::string& folder, std::string_view entry);
const Thumbnail* load_thumbnail(ThumbnailCache& cache, const std::string& folder, std::string_view entry);

} // namespace composer
