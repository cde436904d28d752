#pragma once
// Pictures as PNG files, for frames written by batch runs and screenshots.

#include "platform/surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How a write went: true when the file stands complete; otherwise why not,
// in words (the system's reason, "No such file or directory" and the like).
struct WriteResult {
    bool ok = false;
    std::string reason;
    explicit operator bool() const { return ok; }
};

// Writes the surface as a 24-bit PNG file. The picture is written to a new
// file beside `path` and renamed over it, so a link standing at `path` is
// replaced, never followed, and a failed write leaves an earlier file whole.
WriteResult write_png(const Surface& picture, std::string_view path);

// Reads a PNG (or any picture Qt reads) as a surface; nullopt when it cannot.
std::optional<Surface> read_png(std::string_view path);

} // namespace platform
