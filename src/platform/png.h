#pragma once
// Pictures as PNG files, for frames written by batch runs and screenshots.

#include "platform/surface.h"

#include <optional>
#include <string_view>

namespace platform {

// Writes the surface as a 24-bit PNG file; false when it cannot be written.
bool write_png(const Surface& picture, std::string_view path);

// Reads a PNG (or any picture Qt reads) as a surface; nullopt when it cannot.
std::optional<Surface> read_png(std::string_view path);

} // namespace platform
