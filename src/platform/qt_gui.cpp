#include "platform/qt_gui.h"

#include <QGuiApplication>

#include <memory>

namespace platform::qt {

void ensure_gui_application()
{
    if (QCoreApplication::instance()) return;
    // Kept until the process ends; Qt wants argc and argv to outlive it.
    static int argc = 3;
    static char arg0[] = "vorlin";
    static char arg1[] = "-platform";
    static char arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

Surface surface_of(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    Surface s(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
        Colour* out = s.row(y);
        for (int x = 0; x < img.width(); ++x) out[x] = in[x] & 0x00FFFFFFu;
    }
    return s;
}

} // namespace platform::qt
