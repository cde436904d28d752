#pragma once
// The open-file dialog as the composer asks it: the main list is not drawn
// and message boxes are quiet while it is up, and afterwards the current
// directory is the working directory again, whatever the dialog did. Beside
// its list the dialog shows the thumbnail of the selected file, framed.

#include "composer/thumbnail_cache.h"

#include "platform/surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

// The preview pane's picture: a frame of 59 by 51 pixels, the thumbnail
// inside it from (2, 2).
inline constexpr int preview_width = 61;
inline constexpr int preview_height = 53;

// What the dialog shows for the file at `path`; nothing when it has no picture.
std::optional<platform::Surface> file_preview(ThumbnailCache& cache, const std::string& path);

// The chosen file's full path, or nothing for Cancel.
std::optional<std::string> file_dialog(ComposerState& s, std::string_view pattern, std::string_view start_dir);

} // namespace composer
