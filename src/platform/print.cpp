// Printing pictures through Qt: a PDF file when the device's port names
// one, the named (or default) printer otherwise.
#include "platform/print.h"

#include "platform/file.h"
#include "platform/profile.h"
#include "platform/qt_gui.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <strings.h>

#include <optional>

namespace platform {

namespace {

constexpr int pdf_dots_per_inch = 300;

// The size test asks for at least one character before the suffix: "a.pdf" passes, ".pdf" alone
// does not.
bool is_pdf_path(const std::string& port)
{
    return port.size() > 4 && ::strcasecmp(port.c_str() + port.size() - 4, ".pdf") == 0;
}

// Both kinds of device are a paint device with a painter that starts with
// the document and moves to a new page on request.
class QtPrintJob final : public PrintJob {
public:
    // A PDF is made in memory and written at the end of the document
    // through the safe file path (beside its name, then renamed there).
    QtPrintJob(std::unique_ptr<QBuffer> buffer, std::unique_ptr<QPdfWriter> pdf, std::string path)
        : pdf_buffer_(std::move(buffer)), pdf_(std::move(pdf)), pdf_path_(std::move(path))
    {
        device_ = pdf_.get();
    }
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) { device_ = printer_.get(); }
    // Finishes a document still open, so a PDF job dropped without end_document is written all the
    // same, though its result is lost. After an explicit end_document the painter is gone and this
    // does nothing.
    ~QtPrintJob() override { end_document(); }

    int dots_per_inch_x() const override { return device_->logicalDpiX(); }
    int dots_per_inch_y() const override { return device_->logicalDpiY(); }
    Size page_size() const override { return Size{device_->width(), device_->height()}; }

    bool start_document(std::string_view title) override
    {
        // A painter in place marks an open document; a second start is refused meanwhile.
        if (painter_) return false;
        const QString t = QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size()));
        if (pdf_) pdf_->setTitle(t);
        if (printer_) printer_->setDocName(t);
        painter_.emplace();
        if (!painter_->begin(device_)) {
            painter_.reset();
            return false;
        }
        return true;
    }

    bool stretch_picture(const Surface& picture, Rect to) override
    {
        if (!painter_ || picture.empty() || to.empty()) return false;
        // The page break asked for by end_page is made only when another picture arrives. Picture,
        // end_page, picture, end_page therefore gives two pages, with no blank third one.
        if (pending_page_) {
            if (pdf_) pdf_->newPage();
            if (printer_) printer_->newPage();
            pending_page_ = false;
        }
        // Pixels stay sharp and exact: no smoothing, no lossy compression.
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_->setRenderHint(QPainter::LosslessImageRendering, true);
        painter_->drawImage(QRect(to.left, to.top, to.width(), to.height()), qt::image_of(picture));
        return true;
    }

    bool end_page() override
    {
        if (!painter_) return false;
        // Only a flag, so ending a page twice in a row still makes a single break.
        pending_page_ = true;
        return true;
    }

    bool end_document() override
    {
        if (!painter_) return false;
        // The painter has to end before the buffer is read, because ending it is what completes
        // the PDF's bytes.
        bool ok = painter_->end();
        painter_.reset();
        if (pdf_) {
            const QByteArray& bytes = pdf_buffer_->data();
            ok = write_whole_file(pdf_path_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) && ok;
        }
        return ok;
    }

private:
    // Members are destroyed in reverse order, which matters here: the painter goes before its
    // device, and the PDF writer before the buffer it writes into.
    std::unique_ptr<QBuffer> pdf_buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::string pdf_path_;
    std::unique_ptr<QPrinter> printer_;
    // Borrowed from pdf_ or printer_, whichever the constructor was given; the other stays null,
    // and the methods test for that.
    QPaintDevice* device_ = nullptr;
    std::optional<QPainter> painter_;
    bool pending_page_ = false;
};

} // namespace

// Commas past the second stay in the port. The default ",,," thus gives an empty name and driver
// and the port ",", which is no PDF path, so PrintJob::open turns to the system's default printer.
PrinterDevice parse_printer_device(std::string_view setting)
{
    PrinterDevice d;
    const auto first = setting.find(',');
    d.name = std::string(setting.substr(0, first));
    if (first == std::string_view::npos) return d;
    const auto second = setting.find(',', first + 1);
    // In "Pr,drv,LPT" the commas are at 2 and 6, so the driver is 6 - 2 - 1 = 3 characters from
    // position 3.
    d.driver = std::string(setting.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    if (second == std::string_view::npos) return d;
    d.port = std::string(setting.substr(second + 1));
    return d;
}

PrinterDevice default_printer_device()
{
    return parse_printer_device(get_profile_string("windows", "device", ",,,"));
}

std::unique_ptr<PrintJob> PrintJob::open(const PrinterDevice& device)
{
    qt::ensure_gui_application();
    if (is_pdf_path(device.port)) {
        const QString path = QString::fromStdString(device.port);
        // The PDF is built in memory, so without this check a missing folder would show only when
        // the document ends.
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return nullptr;
        auto buffer = std::make_unique<QBuffer>();
        if (!buffer->open(QIODevice::WriteOnly)) return nullptr;
        auto pdf = std::make_unique<QPdfWriter>(buffer.get());
        pdf->setResolution(pdf_dots_per_inch);
        // With no margins the page size is the whole sheet: A4 at 300 dots to the inch is about
        // 2480 by 3508 dots.
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf->setCreator(QStringLiteral("Vorlin"));
        return std::make_unique<QtPrintJob>(std::move(buffer), std::move(pdf), device.port);
    }
    QPrinterInfo info = device.name.empty() ? QPrinterInfo::defaultPrinter()
                                            : QPrinterInfo::printerInfo(QString::fromStdString(device.name));
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Puts the origin at the corner of the paper instead of the printable area, in line with the
    // PDF's zero margins.
    printer->setFullPage(true);
    return std::make_unique<QtPrintJob>(std::move(printer));
}

} // namespace platform
