#pragma once
// Reading the picture that a thumbnail shows. Only pictures are read: a BMP
// file (by its name), or the first image of a GIF stream. Every other block
// of the stream (graphic controls, comments, a card's command lines and
// embedded files) is passed over unread, so reading a thumbnail never runs a
// command, unpacks a file or plays a sound, and a file that is a packed card
// under a picture's name gives its first picture at most. The walk is
// bounded: past `max_blocks` blocks, or for a picture larger than
// `max_pixels`, there is no thumbnail. Nothing is shown: a file that cannot
// be read simply has no picture.

#include "platform/surface.h"

#include <optional>
#include <string>

namespace composer {

inline constexpr int thumbnail_max_blocks = 4096;
inline constexpr long long thumbnail_max_pixels = 4096LL * 4096LL;

// The picture at its own size; nullopt when there is none.
std::optional<platform::Surface> read_thumbnail_picture(const std::string& path);

} // namespace composer
