#pragma once
// The installer's picture: a Windows BMP file with a colour table (1, 4 or
// 8 bits per pixel, uncompressed), or a 24-bit one without a table, shown
// as it is. Every read is checked against the file: headers or a colour
// table cut short give nothing; pixel rows are read as far as the file
// goes, and rows it does not hold stay black.

#include "platform/surface.h"

#include <optional>
#include <span>
#include <array>
#include <cstdint>

namespace installer {

// The most pixels a picture may have (a window's worth, with room to spare).
inline constexpr std::int64_t max_picture_pixels = 4096 * 4096;

std::optional<platform::Surface> decode_bmp(std::span<const std::uint8_t> file);

} // namespace installer
