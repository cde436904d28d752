#pragma once
// Writing a surface as a PNG file (8-bit RGB, no compression), so that a
// person can look at what the window showed: screenshots of tests and the
// headless run of the sample.

#include "platform/surface.h"

#include <string>
#include <string_view>

namespace shell {

// The PNG bytes of `picture`.
std::string png_bytes(const platform::Surface& picture);
// Writes them to `path`; false when the file could not be written.
bool write_png(std::string_view path, const platform::Surface& picture);

} // namespace shell
