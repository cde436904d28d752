// A generated corpus written with giflib and read back by giflib's whole-file
// reader and by ours: the same pixel indices and colour tables, image by image.

#include <gtest/gtest.h>
#include <gif_lib.h>

#include <random>

#include "gif_fixtures.h"
#include "platform/message_box.h"

using namespace codecs_test;

namespace {

// Builds GIF descriptions in memory, writes each one to a temporary file with giflib, and decodes
// that file twice, once with giflib and once with `decode_gif_file`. The descriptions keep their
// source pixels, so the test can compare both decoders with what was put in as well as with each
// other. Pixel data stays in top-down row order throughout; only the writer reorders rows, for
// interlaced images. Image order matters, since results are matched by index.
struct OracleImage {
    int left, top, width, height;
    int local_colours;      // 0: no local table
    bool interlaced;
    Bytes pixels;           // top-down, in their proper rows
};

struct OracleFile {
    const char* name;
    int width, height, global_colours;   // 0: no global table
    std::vector<OracleImage> images;
};

// The caller owns the returned map and frees it with `GifFreeMapObject`. giflib copies the
// entries, so the local vector may go away. `colours` must be a power of two, or giflib returns
// null.
ColorMapObject* make_map(int colours, int salt)
{
    const Bytes t = colour_table(colours, salt);
    std::vector<GifColorType> c(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i) c[i] = {t[3 * i], t[3 * i + 1], t[3 * i + 2]};
    return GifMakeMapObject(colours, c.data());
}

bool write_with_giflib(const std::string& path, const OracleFile& f)
{
    int error = 0;
    GifFileType* g = EGifOpenFileName(path.c_str(), false, &error);
    if (!g) return false;
    // Must come before the screen descriptor, because that call writes the version header.
    EGifSetGifVersion(g, true);
    ColorMapObject* global = f.global_colours ? make_map(f.global_colours, 0) : nullptr;
    bool ok = EGifPutScreenDesc(g, f.width, f.height, 8, 0, global) == GIF_OK;
    // giflib keeps its own copy of the map, so ours is freed at once; a null map is accepted here
    // too.
    GifFreeMapObject(global);
    // Starts at 1 because the global table uses salt 0; each local table in the file then gets the
    // next number.
    int salt = 1;
    for (const OracleImage& im : f.images) {
        ColorMapObject* local = im.local_colours ? make_map(im.local_colours, salt++) : nullptr;
        // giflib forgets the previous image's local table when the next has
        // none; free it here so the test leaks nothing.
        if (!local && g->Image.ColorMap) {
            GifFreeMapObject(g->Image.ColorMap);
            g->Image.ColorMap = nullptr;
        }
        ok = ok && EGifPutImageDesc(g, im.left, im.top, im.width, im.height, im.interlaced, local) == GIF_OK;
        GifFreeMapObject(local);
        // An interlaced image is written in the order of its four passes.
        std::vector<int> order;
        if (im.interlaced) {
            // For a height of 9 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7. Passes
            // that start below the image add nothing.
            for (int pass = 0; pass < 4; ++pass)
                for (int y = std::array{0, 4, 2, 1}[pass]; y < im.height; y += std::array{8, 8, 4, 2}[pass])
                    order.push_back(y);
        } else {
            for (int y = 0; y < im.height; ++y) order.push_back(y);
        }
        for (int y : order) {
            // The row is copied because `EGifPutLine` takes a non-const buffer and masks the
            // pixels in place.
            Bytes row(im.pixels.begin() + static_cast<long>(y) * im.width,
                      im.pixels.begin() + static_cast<long>(y + 1) * im.width);
            ok = ok && EGifPutLine(g, row.data(), im.width) == GIF_OK;
        }
    }
    // The close comes first in the expression so that the handle is released even when an earlier
    // write failed.
    return EGifCloseFile(g, &error) == GIF_OK && ok;
}

// Colours are packed as 0xRRGGBB, so red 1, green 2, blue 3 becomes 0x010203.
struct GiflibImage {
    Bytes pixels;
    std::vector<std::uint32_t> colours;
};

// A file that can't be opened or read gives an empty vector, which the test notices as a wrong
// image count.
std::vector<GiflibImage> read_with_giflib(const std::string& path)
{
    int error = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &error);
    std::vector<GiflibImage> out;
    if (!g) return out;
    if (DGifSlurp(g) == GIF_OK) {
        for (int i = 0; i < g->ImageCount; ++i) {
            const SavedImage& s = g->SavedImages[i];
            GiflibImage im;
            // Copied out because `DGifCloseFile` frees the saved images.
            im.pixels.assign(s.RasterBits, s.RasterBits + static_cast<std::size_t>(s.ImageDesc.Width) * s.ImageDesc.Height);
            // A local table takes precedence over the global one; with neither, `colours` stays
            // empty.
            const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : g->SColorMap;
            for (int c = 0; map && c < map->ColorCount; ++c)
                im.colours.push_back(static_cast<std::uint32_t>(map->Colors[c].Red << 16 | map->Colors[c].Green << 8 |
                                                                map->Colors[c].Blue));
            out.push_back(std::move(im));
        }
    }
    DGifCloseFile(g, &error);
    return out;
}

// The same arguments give the same pixels, as `mt19937` has a fixed sequence for a seed. Only
// kinds 1 and 2 draw from it. `colours` must not be 0.
Bytes pattern(int kind, int w, int h, int colours, unsigned seed)
{
    std::mt19937 rng(seed);
    Bytes p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v = 0;
            switch (kind) {
            case 0: v = (x + y) * colours / (w + h); break;                       // gradient
            case 1: v = static_cast<int>(rng() % static_cast<unsigned>(colours)); break;   // noise
            case 2: v = ((x / 7) ^ (y / 5)) + static_cast<int>(rng() % 3); break;   // blocks, dithered
            case 3: v = 5; break;                                                  // one colour
            case 4: v = (x / 37 + y / 3) % 2; break;                               // long stripes
            }
            // The remainder keeps indices inside the table: with 16 colours, kind 2 can reach 15 +
            // 2 = 17, which becomes 1.
            p[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(v % colours);
        }
    return p;
}

std::vector<OracleFile> corpus()
{
    std::vector<OracleFile> files;
    files.push_back({"one_pixel", 1, 1, 2, {{0, 0, 1, 1, 0, false, {1}}}});
    files.push_back({"large_gradient", 2000, 1500, 256, {{0, 0, 2000, 1500, 0, false, pattern(0, 2000, 1500, 256, 1)}}});
    files.push_back({"noise_two_colours", 333, 77, 2, {{0, 0, 333, 77, 0, false, pattern(1, 333, 77, 2, 2)}}});
    files.push_back({"noise_256", 640, 480, 256, {{0, 0, 640, 480, 0, false, pattern(1, 640, 480, 256, 3)}}});
    files.push_back({"interlaced", 101, 67, 16, {{0, 0, 101, 67, 0, true, pattern(2, 101, 67, 16, 4)}}});
    files.push_back({"interlaced_small", 7, 9, 8, {{0, 0, 7, 9, 0, true, pattern(1, 7, 9, 8, 5)}}});
    // Long runs: strings that repeat their own start, copied across rows.
    files.push_back({"one_colour", 1000, 300, 16, {{0, 0, 1000, 300, 0, false, pattern(3, 1000, 300, 16, 0)}}});
    files.push_back({"one_colour_interlaced", 999, 301, 16, {{0, 0, 999, 301, 0, true, pattern(3, 999, 301, 16, 0)}}});
    files.push_back({"stripes", 777, 55, 2, {{0, 0, 777, 55, 0, false, pattern(4, 777, 55, 2, 0)}}});
    // With no global table, the colours can come only from the image's own table.
    files.push_back({"local_only", 50, 40, 0, {{0, 0, 50, 40, 32, false, pattern(2, 50, 40, 32, 6)}}});
    OracleFile multi{"several_images", 320, 240, 64, {}};
    for (int i = 0; i < 6; ++i) {
        // The array's value is used only for odd `i`, giving local tables of 4, 16 and 128
        // colours; even images use the 64 global ones. The last image is 195 x 150 at (15, 10), so
        // it still fits the 320 x 240 screen.
        const int w = 10 + 37 * i, h = 5 + 29 * i, colours = std::array{2, 4, 8, 16, 64, 128}[i];
        multi.images.push_back({i * 3, i * 2, w, h, i % 2 ? colours : 0, i % 3 == 2,
                                pattern(i % 3, w, h, i % 2 ? colours : 64, 10 + static_cast<unsigned>(i))});
    }
    files.push_back(multi);
    for (int colours : {2, 4, 8, 16, 32, 64, 128, 256})
        files.push_back({"depths", 97, 13, colours, {{0, 0, 97, 13, 0, false, pattern(1, 97, 13, colours, 20)}}});
    return files;
}

TEST(GiflibOracle, SamePixelsAndColoursAsGiflib)
{
    TempDir dir;
    int file_number = 0;
    for (const OracleFile& f : corpus()) {
        SCOPED_TRACE(f.name);
        // Numbered rather than named, since the "depths" files share one name.
        const std::string path = dir.path(std::to_string(++file_number) + ".gif");
        ASSERT_TRUE(write_with_giflib(path, f));
        const std::vector<GiflibImage> theirs = read_with_giflib(path);
        platform::BoxRecorder boxes;
        const DecodedFile ours = decode_gif_file(path);
        // Both counts are asserted before the loop, which indexes all three lists.
        ASSERT_EQ(theirs.size(), f.images.size());
        ASSERT_EQ(ours.images.size(), f.images.size());
        for (std::size_t i = 0; i < f.images.size(); ++i) {
            EXPECT_EQ(ours.images[i].status, codecs::DecodeStatus::complete);
            EXPECT_TRUE(ours.images[i].rows == theirs[i].pixels) << "image " << i;
            // Comparing with the source pixels as well catches an error that both readers would
            // share.
            EXPECT_TRUE(ours.images[i].rows == f.images[i].pixels) << "image " << i;
            EXPECT_EQ(ours.images[i].colours, theirs[i].colours) << "image " << i;
            EXPECT_EQ(ours.images[i].left, static_cast<unsigned>(f.images[i].left));
        }
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

} // namespace
