#include "platform/png.h"

#include "platform/qt_gui.h"

#include <QImage>
#include <QString>

namespace platform {

bool write_png(const Surface& picture, std::string_view path)
{
    if (picture.empty()) return false;
    qt::ensure_gui_application();
    const QString name = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    return qt::image_of(picture).convertToFormat(QImage::Format_RGB888).save(name, "PNG");
}

std::optional<Surface> read_png(std::string_view path)
{
    qt::ensure_gui_application();
    QImage image;
    if (!image.load(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())))) return std::nullopt;
    return qt::surface_of(image);
}

} // namespace platform
