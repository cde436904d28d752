#include "platform/qt_gui.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace platform::qt {

namespace {

// A runtime directory made for this process, removed with everything Qt
// left in it when the process ends.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorlin-runtime-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;   // mkdtemp makes it 0700, as Qt wants
    }
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;
    ~PrivateRuntimeDir()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

QtMessageHandler qt_default_handler = nullptr;

void filter_qt_messages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The offscreen plugin has no window manager to pass size hints to and
    // says so for every window; nothing is wrong.
    if (type == QtWarningMsg && text == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (qt_default_handler) qt_default_handler(type, context, text);
}

} // namespace

void prepare_qt_environment()
{
    static bool done = false;
    if (done) return;
    done = true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) {
        static PrivateRuntimeDir dir;
        if (!dir.path().empty()) ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    }
    qt_default_handler = qInstallMessageHandler(filter_qt_messages);
}

void ensure_gui_application()
{
    if (QCoreApplication::instance()) return;
    prepare_qt_environment();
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
