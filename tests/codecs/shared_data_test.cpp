// The shared GIF test data, read in place; every test skips with a message
// when it is absent.
//
// gif-real: exact indices of real files, raw LZW streams through stream mode.
// gif-suite: each case's expected screen frames, compared image by image:
// every pixel of an image that is not transparent and not covered by a later
// image of the same frame must show the image's own colour there. Our reader
// ignores transparency and disposal when it shows pictures; the comparison
// only leaves out what those change.

#include <gtest/gtest.h>
#include <gif_lib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "cardfile/card_reader.h"
#include "codecs/gif_decoder.h"
#include "player/decode_messages.h"
#include "codecs/lzw_decoder.h"
#include "gif_fixtures.h"
#include "program_tables_fixture.h"
#include "platform/message_box.h"

using namespace codecs_test;
using codecs::DecodeStatus;

namespace {

// Gives an empty string both when there is no test data at all and when only this subfolder is
// absent, so REQUIRE_DIR has a single condition to test.
std::string real_dir()
{
    const std::string d = testdata_dir();
    return d.empty() || !std::filesystem::is_directory(d + "/gif-real") ? std::string() : d + "/gif-real";
}

// Besides the suite test, suite_cases calls this while the parameter list is built, so it must
// work before any test has run.
std::string suite_dir()
{
    const std::string d = testdata_dir();
    return d.empty() || !std::filesystem::is_directory(d + "/gif-suite") ? std::string() : d + "/gif-suite";
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so it must expand in
// the test body itself. VORLIN_TESTDATA is joined on by literal concatenation and so must be a
// string literal.
#define REQUIRE_DIR(dir)                                                                           \
    if ((dir).empty()) GTEST_SKIP() << "shared GIF test data not found at " VORLIN_TESTDATA

// --- gif-real ------------------------------------------------------------

TEST(GifReal, IndexesOfEveryFileAndFrame)
{
    const std::string dir = real_dir();
    REQUIRE_DIR(dir);
    // Lives across every decode in this test, so the check at the end covers all the files
    // together.
    platform::BoxRecorder boxes;
    for (const char* stem : {"bricks-dither", "bricks-gray", "bricks-nodither"}) {
        const DecodedFile f = decode_gif_file(dir + "/" + stem + ".gif");
        ASSERT_EQ(f.images.size(), 1u) << stem;
        EXPECT_TRUE(f.images[0].rows == read_bytes(dir + "/" + stem + ".indexes")) << stem;
        // The palette file is optional; without one only the indices are compared.
        const std::string palette = dir + "/" + stem + ".palette";
        if (std::filesystem::exists(palette)) {
            const Bytes p = read_bytes(palette);
            ASSERT_EQ(p.size(), 1024u);
            // The file holds 256 entries of four bytes, blue first, and the fourth byte is not
            // compared. Bytes 10 20 30 00 (hex) must equal the colour 0x302010. The loop runs over
            // the image's own colours, so palette entries beyond them are ignored.
            for (std::size_t i = 0; i < f.images[0].colours.size(); ++i)
                EXPECT_EQ(f.images[0].colours[i],
                          static_cast<std::uint32_t>(p[4 * i + 2] << 16 | p[4 * i + 1] << 8 | p[4 * i]))
                    << stem << " colour " << i;
        }
    }
    const DecodedFile m = decode_gif_file(dir + "/muybridge.gif");
    ASSERT_EQ(m.images.size(), 15u);
    for (int k = 0; k < 15; ++k) {
        char name[64];
        // The leading slash joins the name to the directory, and the number is padded to three
        // digits: k = 7 gives /muybridge-frame-007.indexes.
        std::snprintf(name, sizeof name, "/muybridge-frame-%03d.indexes", k);
        EXPECT_TRUE(m.images[static_cast<std::size_t>(k)].rows == read_bytes(dir + name)) << name;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(GifReal, RawLzwStreamsThroughStreamMode)
{
    const std::string dir = real_dir();
    REQUIRE_DIR(dir);
    // Each stem keeps its own extension, because the expected output is the file of that very name
    // and the packed input is the same name with .giflzw added.
    for (const char* stem : {"bricks-dither.indexes", "bricks-gray.indexes", "bricks-nodither.indexes", "pi.txt"}) {
        const Bytes raw = read_bytes(dir + "/" + stem + ".giflzw");
        ASSERT_FALSE(raw.empty());
        ASSERT_EQ(raw[0], 8) << "stream mode reads root code size 8";
        TempDir tmp;
        // Byte 0, the root code size checked above, is left out because unpack_stream is given no
        // code size. The rest is wrapped in sub-blocks, the form in which a GIF carries its codes.
        platform::File in = platform::File::open_read(tmp.write("in", sub_blocks(Bytes(raw.begin() + 1, raw.end()))));
        platform::File out = platform::File::create(tmp.path("out"));
        platform::BoxRecorder boxes;
        EXPECT_EQ(cardfile::unpack_stream(in, out), DecodeStatus::complete) << stem;
        // Closed before the file is read back, so that the comparison sees all of the output.
        out.close();
        EXPECT_TRUE(read_bytes(tmp.path("out")) == read_bytes(dir + "/" + stem)) << stem;
        EXPECT_TRUE(boxes.boxes().empty()) << stem;
    }
}

// giflib's whole-file reader for the files that come without indexes.
std::vector<Bytes> giflib_images(const std::string& path)
{
    int error = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &error);
    std::vector<Bytes> out;
    // A file that cannot be opened and one that DGifSlurp rejects both give an empty list, so the
    // caller compares image counts before it indexes the result.
    if (!g) return out;
    if (DGifSlurp(g) == GIF_OK)
        for (int i = 0; i < g->ImageCount; ++i) {
            const SavedImage& s = g->SavedImages[i];
            // The pixels are copied, one byte each, because DGifCloseFile frees the saved images.
            // The cast widens the width before the multiplication.
            out.emplace_back(s.RasterBits, s.RasterBits + static_cast<std::size_t>(s.ImageDesc.Width) * s.ImageDesc.Height);
        }
    DGifCloseFile(g, &error);
    return out;
}

TEST(GifReal, InterlacedAndMaskedFilesAgreeWithGiflib)
{
    const std::string dir = real_dir();
    REQUIRE_DIR(dir);
    platform::BoxRecorder boxes;
    const DecodedFile regular = decode_gif_file(dir + "/hippopotamus.regular.gif");
    const DecodedFile interlaced = decode_gif_file(dir + "/hippopotamus.interlaced.gif");
    ASSERT_EQ(regular.images.size(), 1u);
    ASSERT_EQ(interlaced.images.size(), 1u);
    // The same picture stored both ways must give the same rows, which checks the row reordering
    // without relying on giflib.
    EXPECT_TRUE(interlaced.images[0].rows == regular.images[0].rows);
    for (const char* name : {"hippopotamus.regular.gif", "hippopotamus.interlaced.gif", "hippopotamus.masked-with-muybridge.gif"}) {
        const DecodedFile ours = decode_gif_file(dir + "/" + name);
        const std::vector<Bytes> theirs = giflib_images(dir + "/" + name);
        ASSERT_EQ(ours.images.size(), theirs.size()) << name;
        for (std::size_t i = 0; i < theirs.size(); ++i) EXPECT_TRUE(ours.images[i].rows == theirs[i]) << name << " " << i;
    }
    // Checked before the truncated file is decoded, so the one box expected below can only come
    // from that file.
    EXPECT_TRUE(boxes.boxes().empty());

    // Cut short: the rows that arrived are kept and the end is reported.
    const DecodedFile cut = decode_gif_file(dir + "/hippopotamus.interlaced.truncated.gif");
    ASSERT_EQ(cut.images.size(), 1u);
    EXPECT_EQ(cut.images[0].status, DecodeStatus::data_ended);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "unexpected end of block");
    // Every 8th row comes first in an interlaced file; those are complete.
    const DecodedImage& c = cut.images[0];
    const DecodedImage& r = regular.images[0];
    // Rows hold one byte per pixel, so the first width bytes are row 0, the first row an
    // interlaced stream delivers. Only that row is compared.
    EXPECT_TRUE(std::equal(r.rows.begin(), r.rows.begin() + c.width, c.rows.begin()));
}

// --- gif-suite -----------------------------------------------------------

using Ini = std::map<std::string, std::map<std::string, std::string>>;

// Reads sections of key = value lines. A line counts as a comment only if # is its first
// character, lines without = are skipped, and a repeated key keeps its last value. A file that
// cannot be opened gives an empty map, so the caller's ini.at("config") throws.
Ini read_ini(const std::string& path)
{
    Ini ini;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // For [config] the bracket is found at 7, so 6 characters are taken from position 1.
            // Anything after the bracket, such as a carriage return, is dropped.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Also strips the carriage return of files with CRLF line ends. For a value of nothing but
        // spaces or a lone carriage return, find_last_not_of gives npos, and npos + 1 wraps to 0,
        // so the string becomes empty.
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(" \r") + 1);
            return s;
        };
        // The line is cut at its first =, so a value may itself contain that character.
        ini[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return ini;
}

// Empty items are dropped, so an empty string gives no items and "a,,b" gives two. Spaces around
// an item are kept.
std::vector<std::string> split(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// One decoded image with the fields of the graphic control that preceded it. The defaults stand
// for an image without one: fully opaque, and with no delay to end a frame.
struct SuiteImage {
    DecodedImage image;
    bool transparent = false;
    unsigned transparent_index = 0;
    unsigned delay = 0;
};

// What one pass over a file produced: the images in file order and each message box as "caption:
// text". The image list stays empty when the start of the stream is not ready.
struct SuiteWalk {
    std::vector<SuiteImage> images;
    std::vector<std::string> boxes;
    codecs::StartResult start = codecs::StartResult::failed;
};

// The player's block loop, keeping each image's graphic control.
SuiteWalk walk(const std::string& path)
{
    SuiteWalk w;
    platform::BoxRecorder boxes;
    platform::File file = platform::File::open_read(path);
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    w.start = player::read_stream_start(*decoder, file, path, *image);
    std::optional<codecs::GraphicControl> control;
    // The start result does not change inside the loop, so once entered it ends only through one
    // of the breaks.
    while (w.start == codecs::StartResult::ready) {
        const auto byte = codecs::read_block_byte(file);
        if (!byte || *byte == codecs::gif_trailer) break;
        if (*byte == codecs::extension_introducer) {
            const auto label = codecs::read_block_byte(file);
            if (!label) break;
            if (*label == codecs::graphic_control_label) {
                // A later graphic control replaces an earlier one that no image has used yet.
                control = codecs::read_graphic_control(file);
                if (!control) break;
            } else if (!codecs::skip_sub_blocks(file)) {
                break;
            }
            continue;
        }
        if (*byte != codecs::image_separator) {
            player::show_loader_error(codecs::loader_error::unknown_block, path);
            break;
        }
        codecs::ImageDescriptor d;
        if (!codecs::read_image_descriptor(file, d)) {
            player::show_loader_error(codecs::loader_error::image_descriptor_length, path);
            break;
        }
        SuiteImage s;
        s.image.status = player::decode_image(*decoder, file, path, d, *image);
        // An image without a picture is not recorded, but any box shown for it still reaches the
        // result.
        if (!codecs::has_picture(s.image.status)) break;
        s.image.width = d.width();
        s.image.height = d.height();
        s.image.left = d.left();
        s.image.top = d.top();
        s.image.rows = top_down_rows(*image);
        // Only the colours in use are copied, packed as 0xRRGGBB. The frame comparison relies on
        // that length to notice an index beyond the table.
        for (int i = 0; i < image->colour_count; ++i) {
            const auto& c = image->colours[static_cast<std::size_t>(i)];
            s.image.colours.push_back(static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue));
        }
        // The same image record serves every pass, so its pixels are released here, after the rows
        // have been copied out.
        image->pixels.release();
        if (control) {
            // Bit 0 of the packed byte says whether the transparent index applies at all; without
            // it the index must be ignored.
            s.transparent = (control->packed() & 1) != 0;
            s.transparent_index = control->transparent_index();
            s.delay = control->delay();
        }
        // A graphic control applies to one image only. If it were kept, a following image without
        // its own would inherit this transparency and delay.
        control.reset();
        w.images.push_back(std::move(s));
        // Surplus pixels do not stop the walk. Any other incomplete status keeps the partial
        // picture just added but ends the reading there. The status is read from the list because
        // s has been moved from.
        if (w.images.back().image.status != DecodeStatus::complete &&
            w.images.back().image.status != DecodeStatus::oversized)
            break;
    }
    for (const auto& b : boxes.boxes()) w.boxes.push_back(b.caption + ": " + b.text);
    return w;
}

// Where our reader answers otherwise than a decoder that shows every frame:
// the boxes it shows (file names left out), and whether the images it does
// show still match the expected frames.
struct OwnOutcome {
    std::size_t images;
    std::vector<std::string> boxes;
    // When false, the test stops after checking the image count and the boxes.
    bool compare_frames;
    const char* why;
};

// Keyed by case name. The map is a single static object, so iterators from separate calls can be
// compared with each other, as the test does with find and end. The box strings must match
// exactly: without_path removes only the path, so the spaces left around it count.
const std::map<std::string, OwnOutcome>& own_outcomes()
{
    static const std::map<std::string, OwnOutcome> m = {
        {"extra-pixels", {1, {"4 GIF file error: Image larger than specified"}, true,
                          "more pixels than the image holds: reported once, the first pixels kept"}},
        {"no-eoi", {1, {"unexpected end of block: rlen=1, len=0"}, true,
                    "the data ends without an end code: reported, the pixels decoded are shown"}},
        {"no-clear-and-eoi", {1, {"unexpected end of block: rlen=1, len=0"}, true,
                              "the data ends without an end code: reported, the pixels decoded are shown"}},
        {"invalid-code", {1, {"6 GIF File Error: code=7, top=5, don't know what to do"}, false,
                          "a code beyond the next one: the box asks, Cancel stops, the partial picture is shown"}},
        {"overflow-codes", {0, {"GIF Loader: Root code size error in : "}, false,
                            "root code size 12: only 1 to 8 can be decoded into 8-bit pixels"}},
        {"overflow-codes-max", {0, {"GIF Loader: Root code size error in : "}, false,
                                "root code size 12: only 1 to 8 can be decoded into 8-bit pixels"}},
        {"max-codes", {0, {"GIF Loader: Root code size error in : "}, false,
                       "root code size 11: only 1 to 8 can be decoded into 8-bit pixels"}},
        {"image-zero-width", {0, {"GIF Loader: Root code size error in : "}, false,
                              "no image data after the descriptor: the trailer byte is read as the root code size"}},
        {"image-zero-height", {0, {"GIF Loader: Local color table length error in : "}, false,
                               "the descriptor promises a local table that the file does not hold"}},
        {"image-zero-size", {0, {"GIF Loader: Local color table length error in : "}, false,
                             "the descriptor promises a local table that the file does not hold"}},
        {"invalid-colors", {1, {}, false,
                            "indices beyond the colour table show the unused colour entries; no message"}},
        {"no-data", {0, {}, false, "no image at all: the expected frame is the empty screen"}},
        {"plain-text", {1, {}, false, "the plain-text extension is skipped and the image is shown"}},
    };
    return m;
}

// Removes the first occurrence of the path, which makes box texts independent of where the test
// data lies. Text without the path comes back unchanged.
std::string without_path(std::string text, const std::string& path)
{
    const auto at = text.find(path);
    if (at != std::string::npos) text.erase(at, path.size());
    return text;
}

class GifSuite : public test_support::ProgramTablesTestWithParam<std::string> {};

TEST_P(GifSuite, ImagesMatchTheExpectedFrames)
{
    const std::string dir = suite_dir();
    REQUIRE_DIR(dir);
    const std::string name = GetParam();
    const Ini ini = read_ini(dir + "/" + name + ".conf");
    const auto& config = ini.at("config");
    const std::string path = dir + "/" + config.at("input");
    const SuiteWalk w = walk(path);
    // A case without a frames key expects no frames, which matches a walk that found no images.
    const std::vector<std::string> frames = split(config.count("frames") ? config.at("frames") : "");

    std::vector<std::string> boxes;
    for (const auto& b : w.boxes) boxes.push_back(without_path(b, path));
    const auto own = own_outcomes().find(name);
    if (own != own_outcomes().end()) {
        EXPECT_EQ(w.images.size(), own->second.images) << own->second.why;
        EXPECT_EQ(boxes, own->second.boxes) << own->second.why;
        if (!own->second.compare_frames) return;
    } else {
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }

    // Images are grouped into frames: a frame ends with an image that has a
    // delay, or with every image when the case forces animation.
    const bool each_image = config.count("force-animation") && config.at("force-animation") == "yes";
    // Starts with one open group only if there are images, so a file without any gives zero groups
    // rather than one empty one.
    std::vector<std::vector<std::size_t>> groups(w.images.empty() ? 0 : 1);
    for (std::size_t i = 0; i < w.images.size(); ++i) {
        groups.back().push_back(i);
        // No group is opened after the last image, or the count would be one too high. Delays 0,
        // 5, 0 give the groups {0, 1} and {2}.
        if ((each_image || w.images[i].delay > 0) && i + 1 < w.images.size()) groups.emplace_back();
    }
    ASSERT_EQ(groups.size(), frames.size());

    const unsigned sw = static_cast<unsigned>(std::stoul(config.at("width")));
    const unsigned sh = static_cast<unsigned>(std::stoul(config.at("height")));
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const Bytes rgba = read_bytes(dir + "/" + ini.at(frames[k]).at("pixels"));
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(sw) * sh * 4) << frames[k];
        // Starts afresh for each frame, so positions that merely still show an earlier frame are
        // not compared.
        std::vector<bool> covered(static_cast<std::size_t>(sw) * sh, false);
        std::size_t compared = 0;
        // Goes from the last image to the first, so the topmost image claims a position before
        // those beneath it. Where two opaque pixels overlap, only the later image's colour is
        // checked.
        for (auto it = groups[k].rbegin(); it != groups[k].rend(); ++it) {
            const SuiteImage& s = w.images[*it];
            for (unsigned y = 0; y < s.image.height; ++y)
                for (unsigned x = 0; x < s.image.width; ++x) {
                    const unsigned sx = s.image.left + x, sy = s.image.top + y;
                    if (sx >= sw || sy >= sh) continue;
                    const unsigned index = s.image.rows[static_cast<std::size_t>(y) * s.image.width + x];
                    // Must come before the position is marked as covered: a transparent pixel
                    // leaves it open for an earlier image of the frame.
                    if (s.transparent && index == s.transparent_index) continue;
                    // On a screen 10 wide, position 3,2 is number 23, and its four bytes in the
                    // expected frame start at 92.
                    const std::size_t at = static_cast<std::size_t>(sy) * sw + sx;
                    if (covered[at]) continue;
                    covered[at] = true;
                    ASSERT_LT(index, s.image.colours.size());
                    const std::uint32_t c = s.image.colours[index];
                    const std::uint32_t want = static_cast<std::uint32_t>(rgba[4 * at] << 16 | rgba[4 * at + 1] << 8 | rgba[4 * at + 2]);
                    EXPECT_EQ(c, want) << frames[k] << " at " << sx << "," << sy;
                    // Every position an opaque pixel covers must also be fully opaque in the
                    // expected frame.
                    EXPECT_EQ(rgba[4 * at + 3], 255) << frames[k] << " at " << sx << "," << sy;
                    ++compared;
                }
        }
        // Only an image placed wholly off the screen leaves nothing to compare.
        if (name != "image-outside-bg") {
            // Guards against a frame that passes merely because every pixel was skipped.
            EXPECT_GT(compared, 0u) << frames[k];
        }
    }
}

std::vector<std::string> suite_cases()
{
    std::vector<std::string> names;
    const std::string dir = suite_dir();
    // The placeholder keeps one instance registered, so missing data appears as a skipped test.
    // REQUIRE_DIR skips before the name is used to open a file.
    if (dir.empty()) return {"absent"};
    std::ifstream in(dir + "/TESTS");
    std::string n;
    while (in >> n) names.push_back(n);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, GifSuite, ::testing::ValuesIn(suite_cases()), [](const auto& test_info) {
    std::string s = test_info.param;
    // GoogleTest allows only letters, digits and underscores in these names, so no-eoi is listed
    // as no_eoi. GetParam still returns the original spelling, which the file lookups need. The
    // cast matters because isalnum is undefined for negative values.
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
});

} // namespace
