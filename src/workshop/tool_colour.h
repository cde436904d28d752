#pragma once
// A draw tool's colour: its tip is drawn in the second entry of the GIF's
// global colour table, so rewriting that entry recolours the tool.

#include "platform/surface.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace workshop {

// The part of a tool picture that is read and written back; the bytes
// after it are copied unchanged.
inline constexpr std::size_t tool_head_size = 8192;

enum class ToolColourResult {
    done,
    not_readable,    // the file does not open
    not_a_tool,      // not a GIF with a global colour table holding a second entry
    not_written,     // the new file could not be written beside the old one and renamed
};

// Sets bytes 16, 17 and 18 of the GIF `file` (the second entry of its
// global colour table) to the red, green and blue of `colour`. The new
// file is written beside the old one and renamed over it (a link there is
// replaced, not followed); on any failure the file stays as it was.
ToolColourResult recolour_tool(std::string_view file, platform::Colour colour);

// The message a failed recolouring shows.
std::string tool_colour_message(ToolColourResult result, std::string_view file);

} // namespace workshop
