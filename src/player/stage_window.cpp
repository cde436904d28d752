/*
 * Forwards each repaint, geometry, show and caption request to the platform layer. The handle is
 * asked for anew on every call and no rectangle is kept, so after another window is attached the
 * next call already acts on that one.
 */
#include "player/stage_window.h"

#include "platform/paint.h"

namespace player {

void PlatformStageWindow::invalidate() { platform::invalidate(handle(), false); }

void PlatformStageWindow::invalidate(const platform::Rect& area) { platform::invalidate_rect(handle(), area, false); }

void PlatformStageWindow::update() { platform::update_window(handle()); }

platform::Rect PlatformStageWindow::outer_rect() const { return platform::window_rect(handle()); }

platform::Rect PlatformStageWindow::client_rect() const { return platform::client_rect(handle()); }

void PlatformStageWindow::move(const platform::Rect& outer, bool repaint) { platform::move_window(handle(), outer, repaint); }

void PlatformStageWindow::show(platform::Show how) { platform::show_window(handle(), how); }

void PlatformStageWindow::set_title(std::string_view caption) { platform::set_window_text(handle(), caption); }

} // namespace player
