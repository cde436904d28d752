/*
 * Turns a font description into a Qt font, then measures text with it and paints text onto
 * surfaces. Measuring and drawing fetch their font through one shared cache, so both work from the
 * same letter size for a given description. Wrapped drawing measures a growing line word by word
 * and passes each finished line to the single-line drawing, working on a copy of the box that is
 * put back at the end.
 */
#include "platform/text.h"

#include "platform/draw.h"
#include "platform/qt_gui.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <map>
#include <tuple>

namespace platform {

namespace {

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QFont::StyleHint hint_of(FontFamily f)
{
    switch (f) {
    case FontFamily::roman: return QFont::Serif;
    case FontFamily::modern: return QFont::TypeWriter;
    case FontFamily::script: return QFont::Cursive;
    case FontFamily::decorative: return QFont::Decorative;
    default: return QFont::SansSerif;
    }
}

QFont base_font(const Font& f, int pixel_size)
{
    QFont q(QString::fromStdString(font_face(f)));
    q.setStyleHint(hint_of(f.family), QFont::NoAntialias);
    q.setStyleStrategy(QFont::NoAntialias);
    // Hinting is fixed rather than taken from the desktop, so that text has
    // the same pixels on every display and headless.
    q.setHintingPreference(QFont::PreferFullHinting);
    // Zero becomes 400 before the clamp, so it does not end up as the thinnest weight; 50 becomes
    // 100 and 1000 becomes 900.
    int w = f.weight == 0 ? weight::normal : f.weight;
    if (w < 100) w = 100;
    if (w > 900) w = 900;
    q.setWeight(static_cast<QFont::Weight>(w));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setKerning(false);
    q.setPixelSize(pixel_size < 1 ? 1 : pixel_size);
    return q;
}

// A positive height is the whole cell, so the largest letter size whose
// cell fits is taken; a negative one is the letter size itself.
QFont make_font(const Font& f)
{
    using Key = std::tuple<int, int, bool, bool, int, std::string>;
    static std::map<Key, QFont> cache;
    // The key holds the description as given, before defaults: heights 0 and 16 give equal fonts
    // but take two entries. The map has no lock, so callers must stay on one thread.
    const Key key{f.height, f.weight, f.italic, f.underline, static_cast<int>(f.family), f.face};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    qt::ensure_gui_application();
    int height = f.height == 0 ? 16 : f.height;
    QFont q;
    if (height < 0) {
        q = base_font(f, -height);
    } else {
        int size = height;
        q = base_font(f, size);
        // Steps down one pixel at a time until ascent plus descent fits. For a height of 16, if
        // size 16 measures 18 and size 15 measures 17, both are passed over, and size 14 is taken
        // if it measures 16. Size 1 is accepted unmeasured, which ends the search.
        while (size > 1) {
            QFontMetrics m(q);
            if (m.ascent() + m.descent() <= height) break;
            q = base_font(f, --size);
        }
    }
    if (cache.size() > 256) cache.clear();
    cache.emplace(key, q);
    return q;
}

} // namespace

QFont qt::qfont_of(const Font& font) { return make_font(font); }

std::string font_face(const Font& f)
{
    if (!f.face.empty()) return f.face;
    switch (f.family) {
    case FontFamily::roman: return "Times New Roman";
    case FontFamily::modern: return "Courier New";
    case FontFamily::script: return "Comic Sans MS";
    case FontFamily::decorative: return "Arial";
    default: return "Arial";
    }
}

TextMetrics text_metrics(const Font& font)
{
    const QFontMetrics m(make_font(font));
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    TextMetrics t;
    t.ascent = m.ascent();
    t.height = m.ascent() + m.descent();
    // Adding half of 52 rounds to the nearest pixel: a total of 390 gives 8, 389 gives 7.
    t.average_width = (m.horizontalAdvance(alphabet) + 26) / 52;
    return t;
}

Size text_extent(const Font& font, std::string_view text)
{
    const QFontMetrics m(make_font(font));
    return Size{m.horizontalAdvance(latin1(text)), m.ascent() + m.descent()};
}

void draw_text(Surface& dst, const Font& font, int x, int y, std::string_view text,
               Colour colour, std::optional<Colour> background)
{
    // Empty text leaves the surface alone, even when a background is given.
    if (dst.empty() || text.empty()) return;
    const QFont q = make_font(font);
    const QFontMetrics m(q);
    QImage image = qt::image_of(dst);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString s = latin1(text);
    if (background)
        p.fillRect(x, y, m.horizontalAdvance(s), m.ascent() + m.descent(), QColor::fromRgb(*background));
    p.setFont(q);
    p.setPen(QColor::fromRgb(colour));
    // Qt places text by its baseline, so the ascent is added to the cell's top.
    p.drawText(x, y + m.ascent(), s);
    p.end();
    // The painter writes opaque alpha into the top byte; surfaces keep it 0.
    // Italic letters may lean past their cell, so the rows are cleared whole.
    const int top = std::max(y - m.height(), 0);
    // One cell height of margin on either side: with y 20 and height 16, rows 4 to 51 are cleared.
    const int bottom = std::min(y + 2 * m.height(), dst.height());
    for (int row = top; row < bottom; ++row) {
        Colour* px = dst.row(row);
        for (int i = 0; i < dst.width(); ++i) px[i] &= 0x00FFFFFFu;
    }
}

// The result counts lines that fall below the box too, so it can exceed the box's height; empty
// text gives 0.
int draw_text_wrapped(Surface& dst, const Font& font, Rect box, std::string_view text,
                      Colour colour, std::optional<Colour> background)
{
    const int line_height = text_metrics(font).height;
    int y = box.top;
    std::string line;
    Surface clip(box.width(), box.height());
    // Lines are drawn into a surface of the box's size so that nothing lands outside it.
    copy(clip, Point{0, 0}, dst, box);
    auto flush = [&] {
        draw_text(clip, font, 0, y - box.top, line, colour, background);
        y += line_height;
        line.clear();
    };
    std::size_t pos = 0;
    // Reaching text.size() is allowed: a trailing blank then yields one last empty word, and the
    // next pos ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word too wide for the box still gets a line of its own, cut off at the edge; the empty
        // check keeps a blank line from being drawn before it.
        if (!line.empty() && text_extent(font, candidate).width > box.width()) {
            flush();
            line = std::string(word);
        } else {
            line = candidate;
        }
        pos = end + 1;
    }
    if (!line.empty()) flush();
    copy(dst, Point{box.left, box.top}, clip, Rect{0, 0, clip.width(), clip.height()});
    return y - box.top;
}

Size dialog_base_units(const Font& dialog_font)
{
    const TextMetrics t = text_metrics(dialog_font);
    return Size{t.average_width, t.height};
}

} // namespace platform
