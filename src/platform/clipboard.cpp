/*
 * Routes the free clipboard calls to one installed set of functions, which service() holds. The
 * set starts as the in-memory clipboard on first use, and set_clipboard_service replaces it whole.
 */
#include "platform/clipboard.h"

#include <memory>

namespace platform {

namespace {

struct MemoryClip {
    std::optional<std::string> text;
    std::optional<Surface> image;
};

ClipboardService& service()
{
    static ClipboardService s = memory_clipboard();
    return s;
}

} // namespace

ClipboardService memory_clipboard()
{
    // The lambdas share ownership of the clip, so it lives as long as one of them does, in this
    // service or in a copy of it.
    auto clip = std::make_shared<MemoryClip>();
    ClipboardService s;
    s.text = [clip] { return clip->text; };
    s.image = [clip] { return clip->image; };
    s.set_text = [clip](std::string_view t) {
        clip->text = std::string(t);
        // Setting one kind drops the other, so the clip never holds both.
        clip->image.reset();
    };
    s.set_image = [clip](const Surface& picture) {
        clip->image = picture;
        clip->text.reset();
    };
    s.clear = [clip] {
        clip->text.reset();
        clip->image.reset();
    };
    return s;
}

void set_clipboard_service(ClipboardService s) { service() = std::move(s); }

std::optional<std::string> clipboard_text() { return service().text(); }
std::optional<Surface> clipboard_image() { return service().image(); }
void set_clipboard_text(std::string_view text) { service().set_text(text); }
void set_clipboard_image(const Surface& picture) { service().set_image(picture); }
void clear_clipboard() { service().clear(); }

} // namespace platform
