// The desktop's clipboard through QClipboard: Latin-1 text and pictures.
#include "platform/clipboard.h"
#include "platform/qt_gui.h"
#include "platform/qt_widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace platform::qt {

namespace {

QClipboard* board() { return QGuiApplication::clipboard(); }

} // namespace

void install_clipboard()
{
    // The lambdas hold no pointer to the clipboard. They look it up when called, and a null one
    // reads as nothing there and turns the writes into no-ops.
    ClipboardService s;
    s.text = []() -> std::optional<std::string> {
        const QMimeData* data = board() ? board()->mimeData() : nullptr;
        if (!data || !data->hasText()) return std::nullopt;
        return data->text().toLatin1().toStdString();
    };
    s.image = []() -> std::optional<Surface> {
        const QMimeData* data = board() ? board()->mimeData() : nullptr;
        if (!data || !data->hasImage()) return std::nullopt;
        // The data can announce an image that then fails to decode, so a null QImage also counts
        // as no picture.
        const QImage image = board()->image();
        if (image.isNull()) return std::nullopt;
        return surface_of(image.convertToFormat(QImage::Format_RGB32));
    };
    s.set_text = [](std::string_view text) {
        if (board()) board()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    };
    s.set_image = [](const Surface& picture) {
        // image_of only shares the surface's pixels, so copy() gives the clipboard pixels of its
        // own that can outlast the picture passed in.
        if (board()) board()->setImage(image_of(picture).copy());
    };
    s.clear = [] {
        if (board()) board()->clear();
    };
    set_clipboard_service(std::move(s));
}

} // namespace platform::qt
