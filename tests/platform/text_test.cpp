// Text: the families resolve to the Liberation faces, heights follow the
// old rules, and letters are drawn without anti-aliasing.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using platform::Font;
using platform::FontFamily;
using platform::Surface;

namespace {

// Leaves the face at its default, so that the family decides which face is used.
Font font(FontFamily family, int height, int weight = platform::weight::normal)
{
    Font f;
    f.family = family;
    f.height = height;
    f.weight = weight;
    return f;
}

// White paper with black letters unless a colour is given. The four extra columns leave room for
// strokes that reach beyond the measured width.
Surface drawn(const Font& f, const char* text, platform::Colour colour = 0x000000)
{
    const platform::Size ext = platform::text_extent(f, text);
    Surface s(ext.width + 4, ext.height, 0xFFFFFF);
    platform::draw_text(s, f, 0, 0, text, colour);
    return s;
}

TEST(Text, FamiliesAskForTheMetricTwinsOfTheOldFaces)
{
    EXPECT_EQ(platform::font_face(font(FontFamily::swiss, 15)), "Arial");
    EXPECT_EQ(platform::font_face(font(FontFamily::roman, 15)), "Times New Roman");
    Font named = font(FontFamily::roman, 15);
    // A face given by name wins over the family: this font is still roman, yet a sans face comes
    // back.
    named.face = "Liberation Sans";
    EXPECT_EQ(platform::font_face(named), "Liberation Sans");

    // fontconfig maps the old names onto Liberation: the same widths as asking for it by name.
    const char* sample = "Vorlin greeting cards, 1993";
    for (auto [family, twin] : {std::pair{FontFamily::swiss, "Liberation Sans"},
                                std::pair{FontFamily::roman, "Liberation Serif"}}) {
        Font asked = font(family, -16);
        // Copied from the other font so that the two differ in the face alone; any difference in
        // width or pixels then comes from how the face was resolved.
        Font direct = asked;
        direct.face = twin;
        EXPECT_EQ(platform::text_extent(asked, sample), platform::text_extent(direct, sample)) << twin;
        EXPECT_EQ(drawn(asked, sample), drawn(direct, sample)) << twin;
    }
    // Keeps the comparisons above meaningful: if every request ended in one face, they would all
    // pass.
    EXPECT_NE(drawn(font(FontFamily::swiss, -16), sample), drawn(font(FontFamily::roman, -16), sample));
}

TEST(Text, PositiveHeightIsTheCellAndNegativeTheLetters)
{
    for (int h : {10, 15, 16, 24, 40}) {
        // A positive height bounds the whole cell, which may fall short by up to two pixels: for
        // 16, heights of 14 to 16 pass.
        const auto m = platform::text_metrics(font(FontFamily::swiss, h));
        EXPECT_LE(m.height, h) << h;
        EXPECT_GE(m.height, h - 2) << h;
        const auto n = platform::text_metrics(font(FontFamily::swiss, -h));
        EXPECT_GT(n.height, m.height - 1) << h;   // letters of h pixels need a taller cell
    }
}

TEST(Text, LettersHaveOnlyTheirColourAndBoldItalicUnderlineShow)
{
    const Font normal = font(FontFamily::roman, 20);
    const Surface s = drawn(normal, "Hello", 0xFF00FF);
    std::set<platform::Colour> colours(s.pixels().begin(), s.pixels().end());
    // Both colours must occur and no third one may; a single smoothed edge pixel would add a blend
    // of the two.
    EXPECT_EQ(colours, (std::set<platform::Colour>{0xFFFFFF, 0xFF00FF}));

    Font bold = normal;
    bold.weight = platform::weight::bold;
    Font italic = normal;
    italic.italic = true;
    Font underline = normal;
    underline.underline = true;
    // Counts pure black, the default colour of drawn(), so it suits only pictures made without a
    // colour of their own.
    auto ink = [](const Surface& x) {
        return std::count(x.pixels().begin(), x.pixels().end(), platform::Colour{0});
    };
    EXPECT_GT(ink(drawn(bold, "Hello")), ink(drawn(normal, "Hello")));
    // Slanting moves pixels without surely adding any, so the pictures are compared here and not
    // the amount of ink.
    EXPECT_NE(drawn(italic, "Hello"), drawn(normal, "Hello"));
    EXPECT_GT(ink(drawn(underline, "Hello")), ink(drawn(normal, "Hello")));
}

TEST(Text, OpaqueTextFillsItsCellAndDrawingIsClipped)
{
    const Font f = font(FontFamily::swiss, 16);
    const platform::Size ext = platform::text_extent(f, "Hi");
    // Ten pixels larger than the text both ways; drawn at 5,5, the cell keeps a margin of five on
    // every side where stray pixels would show.
    Surface s(ext.width + 10, ext.height + 10, 0x000000);
    platform::draw_text(s, f, 5, 5, "Hi", 0xFFFFFF, platform::Colour{0x0000FF});
    int blue = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // The right and bottom edges are exclusive: column 5 + ext.width already belongs to
            // the margin and must stay black.
            const bool in_cell = x >= 5 && x < 5 + ext.width && y >= 5 && y < 5 + ext.height;
            const platform::Colour c = s.at(x, y);
            if (in_cell) EXPECT_TRUE(c == 0x0000FF || c == 0xFFFFFF) << x << "," << y;
            else EXPECT_EQ(c, 0x000000u) << x << "," << y;
            blue += c == 0x0000FF;
        }
    // The letters cover less than half of the cell, so most of it must show the background colour.
    EXPECT_GT(blue, ext.width * ext.height / 2);
    // Far outside: nothing drawn, nothing broken.
    Surface tiny(3, 3, 0);
    platform::draw_text(tiny, f, -1000, 5000, "Hi", 0xFFFFFF);
    EXPECT_EQ(tiny, Surface(3, 3, 0));
}

TEST(Text, WrappedTextBreaksAtBlanksInsideItsBox)
{
    const Font f = font(FontFamily::swiss, 16);
    const int line = platform::text_metrics(f).height;
    // The box holds two words and the blank between them, but not three. Five words therefore
    // break 2 + 2 + 1.
    const int word = platform::text_extent(f, "word word").width;
    Surface s(word + 2, line * 4, 0xFFFFFF);
    const int used = platform::draw_text_wrapped(s, f, platform::Rect{0, 0, word + 2, line * 4},
                                                 "word word word word word", 0);
    // The result is the height of the lines drawn, three here, and not that of the box, which has
    // room for four.
    EXPECT_EQ(used, 3 * line);
}

TEST(Text, DialogBaseUnitsOfTheTemplateFont)
{
    const Font tnr10 = [] { Font f; f.face = "Times New Roman"; f.height = -13; return f; }();
    const platform::Size bu = platform::dialog_base_units(tnr10);
    // The height unit must equal the font's cell exactly, while the width is only held to a range.
    EXPECT_EQ(bu.height, platform::text_metrics(tnr10).height);
    EXPECT_GE(bu.width, 5);
    EXPECT_LE(bu.width, 7);
}

} // namespace
