#pragma once
// Inside the platform only: the Qt GUI application object that fonts,
// painters and printers need, and surfaces seen as Qt images.

#include "platform/surface.h"
#include "platform/text.h"

#include <QFont>

#include <QImage>

namespace platform::qt {

// Makes sure a Qt GUI application exists; when none does, one is made on
// the "offscreen" platform and kept for the rest of the process.
void ensure_gui_application();

// Prepares the environment before a Qt application is made: when
// XDG_RUNTIME_DIR is unset, Qt gets a private runtime directory of its own
// (removed at exit) instead of warning on stderr and choosing one in /tmp;
// and the one warning Qt's offscreen plugin gives for every window it shows
// is dropped (every other message of Qt's stays).
void prepare_qt_environment();

// The surface's pixels as an image that shares them (0x00RRGGBB is Qt's
// RGB32 with the top byte ignored). Valid while the surface is unchanged in size.
inline QImage image_of(Surface& s)
{
    return QImage(reinterpret_cast<uchar*>(s.pixels().data()), s.width(), s.height(),
                  s.width() * 4, QImage::Format_RGB32);
}
inline QImage image_of(const Surface& s)
{
    return QImage(reinterpret_cast<const uchar*>(s.pixels().data()), s.width(), s.height(),
                  s.width() * 4, QImage::Format_RGB32);
}

// The Qt font our font description draws with.
QFont qfont_of(const Font& font);

// A copy of an image as a surface (any format; alpha is dropped).
Surface surface_of(const QImage& image);

} // namespace platform::qt
