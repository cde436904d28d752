#pragma once
// Printing pictures. The default printer is the one named by the settings
// key "device" of section "windows": "name,driver,port". An empty name is
// the system's default printer (CUPS). A port that is a path ending in
// ".pdf" (letter case ignored) prints into that PDF file instead, A4 at
// 300 dots to the inch, whatever the name; the driver is not used.
//
// A job prints pages of pictures in the order of the old calls: open a
// device, start a document, stretch pictures onto the page, end the page,
// end the document. Device positions and sizes are in the device's dots.

#include "platform/geometry.h"
#include "platform/surface.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct PrinterDevice {
    std::string name;
    std::string driver;
    std::string port;
};

// Splits a device setting at its first two commas ("name,driver,port");
// missing parts are empty.
PrinterDevice parse_printer_device(std::string_view setting);
// The device setting read from [windows] device (default ",,,").
PrinterDevice default_printer_device();

class PrintJob {
public:
    // A job on `device`; null when there is no such printer (no printer at
    // all for an empty name) or the PDF file's folder does not exist.
    static std::unique_ptr<PrintJob> open(const PrinterDevice& device);
    virtual ~PrintJob() = default;

    // Dots per inch across and down, and the printable page in dots.
    virtual int dots_per_inch_x() const = 0;
    virtual int dots_per_inch_y() const = 0;
    virtual Size page_size() const = 0;

    // Begins a document with a title; false when the device refuses.
    virtual bool start_document(std::string_view title) = 0;
    // Stretches `picture` onto the page at `to` (dots; it may reach past the
    // page, which cuts it). False when nothing could be drawn.
    virtual bool stretch_picture(const Surface& picture, Rect to) = 0;
    // Ends the page (a later picture goes on a new one) and the document.
    virtual bool end_page() = 0;
    virtual bool end_document() = 0;
};

} // namespace platform
