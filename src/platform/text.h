#pragma once
// Fonts and text. A font is a description, as the old logical fonts were:
// height, weight, italic, underline and a family or face. Text is drawn by
// Qt's painter onto our surfaces in both platforms, so a frame drawn headless
// has exactly the pixels of the frame shown on screen. Text is drawn without
// anti-aliasing: every pixel is the text colour or untouched, which keeps
// colour-keyed transparency exact.
//
// The Swiss family asks fontconfig for "Arial" and the Roman family for
// "Times New Roman"; on Debian these resolve to Liberation Sans and
// Liberation Serif, whose letters have the same widths.
//
// Before any text is measured or drawn a Qt GUI application object must
// exist; when none does, the first call makes one on the "offscreen"
// platform (the headless case).

#include "platform/geometry.h"
#include "platform/surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class FontFamily { dont_care, roman, swiss, modern, script, decorative };

namespace weight {
inline constexpr int thin = 100;
inline constexpr int normal = 400;
inline constexpr int bold = 700;
} // namespace weight

struct Font {
    // Pixel height of the character cell when positive; when negative, the
    // height of the letters without internal leading (as the old calls
    // distinguished); 0 picks a default of 16.
    int height = 0;
    int weight = weight::normal;   // 0 to 1000; 0 means normal
    bool italic = false;
    bool underline = false;
    FontFamily family = FontFamily::dont_care;
    std::string face;              // a face name wins over the family when set

    bool operator==(const Font&) const = default;
};

// The face fontconfig is asked for: `face` when set, else the family's
// stand-in ("Arial", "Times New Roman", "Courier New", ...).
std::string font_face(const Font& font);

struct TextMetrics {
    int height = 0;          // cell height: ascent + descent
    int ascent = 0;
    int average_width = 0;   // average width of "A".."Z" and "a".."z", rounded
};
TextMetrics text_metrics(const Font& font);

// Width and height of one line of text (8-bit ANSI, Latin-1) in `font`.
Size text_extent(const Font& font, std::string_view text);

// Draws one line of text with its cell's top-left corner at (x, y). With
// `background`, the cell behind the text is filled first (opaque mode);
// without, only the letters are drawn (transparent mode). Clipped to dst.
void draw_text(Surface& dst, const Font& font, int x, int y, std::string_view text,
               Colour colour, std::optional<Colour> background = std::nullopt);

// Draws text wrapped to the width of `box` at blanks, line after line from
// its top, clipped to the box; returns the height used.
int draw_text_wrapped(Surface& dst, const Font& font, Rect box, std::string_view text,
                      Colour colour, std::optional<Colour> background = std::nullopt);

// Dialog base units of a dialog font: x is the average character width and
// y the cell height in pixels. A dialog unit is x / 4 pixels across and
// y / 8 pixels down.
Size dialog_base_units(const Font& dialog_font);

} // namespace platform
