#pragma once
// The clipboard: plain text and pictures. The Qt platform uses the
// desktop's clipboard; otherwise (headless, tests) a clipboard in memory
// that tests fill and read through the same calls.

#include "platform/surface.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text on the clipboard (Latin-1), or nothing when it holds no text.
std::optional<std::string> clipboard_text();
// The picture on the clipboard as 24-bit colour, or nothing.
std::optional<Surface> clipboard_image();
// Puts text (or a picture) on the clipboard in place of what was there.
void set_clipboard_text(std::string_view text);
void set_clipboard_image(const Surface& picture);
void clear_clipboard();

// The active platform installs the clipboard it uses.
struct ClipboardService {
    std::function<std::optional<std::string>()> text;
    std::function<std::optional<Surface>()> image;
    std::function<void(std::string_view)> set_text;
    std::function<void(const Surface&)> set_image;
    std::function<void()> clear;
};
void set_clipboard_service(ClipboardService service);
// The clipboard in memory (the default).
ClipboardService memory_clipboard();

} // namespace platform
