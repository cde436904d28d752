/*
 * Converts between surfaces and picture files through QImage. Writing encodes the whole PNG in
 * memory first, so a failed encoding touches no file. The bytes then go to a temporary name in the
 * target's folder, which is renamed into place only after both the writing and the close have
 * succeeded. Both directions call qt::ensure_gui_application before they make an image.
 */
#include "platform/png.h"

#include "platform/qt_gui.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    // Forgets the descriptor even when the close fails, so the destructor cannot close the same
    // number twice. An explicit call lets the caller see a failure that the destructor would drop.
    bool close()
    {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

std::string reason_of(int error) { return std::strerror(error); }

// Writes `bytes` as the file `path`: into a temporary file in the same
// folder first, then renamed into place.
WriteResult write_beside(const std::string& path, const QByteArray& bytes)
{
    const std::size_t slash = path.rfind('/');
    // "a.png" gives the folder ".", "/a.png" gives "/" and "/x/a.png" gives "/x". The temporary
    // file shares the target's folder because rename cannot cross file systems.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return {false, reason_of(EISDIR)};
    std::string temp = folder + "/." + base + ".XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return {false, reason_of(errno)};
    // mkostemp makes the file private; a picture gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), 0666 & ~mask);
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    int error = 0;
    while (left > 0 && !error) {
        const ssize_t n = ::write(fd.get(), data, left);
        if (n < 0 && errno == EINTR) continue;
        // A short write advances and loops for the rest; a write of zero bytes counts as EIO, so
        // the loop cannot spin without progress.
        if (n <= 0) error = n < 0 ? errno : EIO;
        else {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // Closed before the rename because some file systems report a write error only at close.
    if (!error && !fd.close()) error = errno;
    if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return {false, reason_of(error)};
    }
    return {true, {}};
}

} // namespace

WriteResult write_png(const Surface& picture, std::string_view path)
{
    if (picture.empty()) return {false, "there is no picture to write"};
    qt::ensure_gui_application();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!qt::image_of(picture).convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG"))
        return {false, "the picture could not be encoded as PNG"};
    return write_beside(std::string(path), bytes);
}

std::optional<Surface> read_png(std::string_view path)
{
    qt::ensure_gui_application();
    QImage image;
    if (!image.load(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())))) return std::nullopt;
    return qt::surface_of(image);
}

} // namespace platform
