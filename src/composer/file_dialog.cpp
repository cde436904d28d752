/*
 * Runs the platform's open-file dialog for the composer and builds the picture shown beside its
 * list. file_dialog hands the dialog a callback into file_preview, which loads through the same
 * thumbnail cache as the main list's drawing.
 */
#include "composer/file_dialog.h"

#include "composer/composer_state.h"
#include "composer/thumbnail_find.h"


#include "platform/draw.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace composer {

std::optional<platform::Surface> file_preview(ThumbnailCache& cache, const std::string& path)
{
    // No box may interrupt the dialog: whatever asks meanwhile gets the safe answer.
    platform::QuietBoxes quiet;
    // "/a/b.bmp" is looked up as "b.bmp" in "/a", and "b.bmp" in the current directory. "/b.bmp"
    // needs its own case, because cutting at position 0 would leave an empty folder.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? platform::current_dir()
                               : slash == 0              ? std::string("/")
                                                         : path.substr(0, slash);
    const Thumbnail* t = load_thumbnail(cache, folder, slash == std::string::npos ? path : path.substr(slash + 1));
    if (!t) return std::nullopt;
    platform::Surface shown(preview_width, preview_height, platform::rgb(192, 192, 192));
    platform::frame_rect(shown, platform::Rect::of(0, 0, preview_width - 2, preview_height - 2), platform::rgb(0, 0, 0));
    platform::copy(shown, {2, 2}, t->picture, platform::Rect::of(0, 0, t->picture.width(), t->picture.height()));
    return shown;
}

std::optional<std::string> file_dialog(ComposerState& s, std::string_view pattern, std::string_view start_dir)
{
    const bool busy = s.list_busy;
    s.list_busy = true;
    std::optional<std::string> chosen = platform::file_dialog(
        pattern, start_dir, [&s](const std::string& path) { return file_preview(s.thumbnails, path); });
    // The earlier value goes back, not false, so a caller that had already set list_busy keeps its
    // list undrawn.
    s.list_busy = busy;
    const std::string& working_dir = s.mode.working_dir;
    if (!working_dir.empty()) platform::change_dir(working_dir);
    return chosen;
}

} // namespace composer
