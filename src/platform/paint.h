#pragma once
// Invalidation and painting. A dialog keeps its client area as a surface.
// Invalidating marks a part of it as needing paint; when nothing else is
// waiting, the dialog receives event::Paint (see PaintInfo in messages.h)
// once for the union of what was invalidated. Controls paint themselves,
// above the surface (owner-drawn list items through event::DrawItem).

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/surface.h"

namespace platform {

// Marks the whole client area; with `erase`, it is filled with the dialog's
// background colour before the paint message.
void invalidate(Window dialog, bool erase);
void invalidate_rect(Window dialog, Rect r, bool erase);

// Sends a waiting paint now, before returning.
void update_window(Window dialog);

// The dialog's client pixels as they stand (without the controls). The
// surface belongs to the platform; it is resized with the client area.
const Surface* client_surface(Window dialog);

// A picture of the whole client area as the user sees it: the surface
// with every visible control drawn above. For screenshots and tests.
Surface capture_client(Window dialog);

// A picture of the whole window as the user sees it: the client area as
// capture_client shows it, below the menu bar with its items, inside the
// frame and caption where the platform draws them (the headless platform
// draws its own; on Qt the desktop draws them outside the picture).
Surface capture_window(Window dialog);

} // namespace platform
