#include "fixtures.h"

#include "media.h"

#include <gif_lib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace cardtest {

ScratchDir::ScratchDir()
{
    // mkdtemp overwrites the six X characters in place, so the template must be a writable string,
    // and it holds the real directory name only after the call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "cardfile-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
}

ScratchDir::~ScratchDir()
{
    if (std::getenv("CARDFILE_KEEP_SCRATCH")) return;   // for looking at what a test wrote
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(file(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDir::read(std::string_view name) const
{
    // A missing file reads as an empty string, just as an empty file does.
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns count RGB triples, each byte wrapping modulo 256. With seed 1 the first two are 11, 8,
// 254 and 48, 99, 253. The third byte falls by one per entry, so no two entries of a table of up
// to 256 are equal.
std::vector<std::uint8_t> colours(int count, int seed)
{
    std::vector<std::uint8_t> c;
    for (int i = 0; i < count; ++i) {
        c.push_back(static_cast<std::uint8_t>(i * 37 + seed * 11));
        c.push_back(static_cast<std::uint8_t>(i * 91 + 5 + seed * 3));
        c.push_back(static_cast<std::uint8_t>(255 - i - seed));
    }
    return c;
}

namespace {

ColorMapObject* make_map(const std::vector<std::uint8_t>& rgb)
{
    // giflib accepts only a power of two as the colour count and returns null for others. It
    // copies the colours, so the local vector may go, but the caller must free the map.
    const int n = static_cast<int>(rgb.size() / 3);
    std::vector<GifColorType> c(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) c[static_cast<std::size_t>(i)] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return GifMakeMapObject(n, c.data());
}

} // namespace

GifPlan one_colour_plan(int width, int height, std::uint8_t index)
{
    GifPlan plan;
    plan.width = width;
    plan.height = height;
    GifImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), index);
    plan.images = {image};
    return plan;
}

void make_gif(const std::string& path, const GifPlan& plan)
{
    int err = 0;
    GifFileType* g = EGifOpenFileName(path.c_str(), false, &err);
    if (!g) throw std::runtime_error("EGifOpenFileName");
    // The version goes out with the screen descriptor, so it has to be chosen before that call.
    EGifSetGifVersion(g, true);
    ColorMapObject* global = plan.global_colours.empty() ? nullptr : make_map(plan.global_colours);
    EGifPutScreenDesc(g, plan.width, plan.height, 8, 0, global);
    if (plan.comment) EGifPutComment(g, "made for a test");
    int seed = 0;
    for (const GifImage& im : plan.images) {
        // A delay that is set, even to zero, gets a graphics control block. It must precede the
        // image descriptor because it applies to the image that follows.
        if (im.delay) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
            gcb.DelayTime = *im.delay;
            gcb.TransparentColor = NO_TRANSPARENT_COLOR;
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        }
        ColorMapObject* local = im.local_colours.empty() ? nullptr : make_map(im.local_colours);
        EGifPutImageDesc(g, im.left, im.top, im.width, im.height, im.interlaced, local);
        // Pixel indices stay inside the table the image really uses: its own if it has one,
        // otherwise the global one.
        const int entries = static_cast<int>((im.local_colours.empty() ? plan.global_colours : im.local_colours).size() / 3);
        std::vector<GifPixelType> row(static_cast<std::size_t>(im.width));
        for (int y = 0; y < im.height; ++y) {
            for (int x = 0; x < im.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * im.width + x);
                // Without given pixels a diagonal pattern is drawn: x 2, y 1, seed 0 and 4 entries
                // give 11 % 4 = 3. The fallback of 2 avoids a modulo by zero when there is no
                // table. Given pixels must number width times height.
                row[static_cast<std::size_t>(x)] =
                    im.pixels.empty() ? static_cast<GifPixelType>((x * 3 + y * 5 + seed) % (entries > 0 ? entries : 2))
                                      : im.pixels[i];
            }
            // giflib stores rows in the order they are handed over, so for an interlaced image y
            // counts stored rows, not screen rows.
            EGifPutLine(g, row.data(), im.width);
        }
        if (local) GifFreeMapObject(local);
        ++seed;
    }
    EGifCloseFile(g, &err);
    if (global) GifFreeMapObject(global);
}

void make_bmp(const std::string& path, int width, int height, int colour_count, int seed)
{
    const unsigned stride = (static_cast<unsigned>(width) + 3) & ~3u;
    std::string palette;
    for (int i = 0; i < 256; ++i) {
        palette += static_cast<char>((i * 7 + seed) & 0xFF);        // blue
        palette += static_cast<char>((i * 13 + seed * 5) & 0xFF);   // green
        palette += static_cast<char>((255 - i) & 0xFF);             // red
        palette += '\0';
    }
    std::string rows;   // the padding of each row carries the pattern too
    for (unsigned y = 0; y < static_cast<unsigned>(height); ++y)
        for (unsigned x = 0; x < stride; ++x)
            rows += static_cast<char>((x + y + static_cast<unsigned>(seed)) % static_cast<unsigned>(colour_count));
    media::write_file(path, media::bmp8(width, height, palette, static_cast<unsigned>(colour_count), rows));
}

void make_wav(const std::string& path, int samples, int seed)
{
    std::string data;
    for (int i = 0; i < samples; ++i) media::put16(data, static_cast<unsigned>((i * (40 + seed)) % 20000) & 0xFFFF);
    media::write_file(path, media::wav({.channels = 1, .rate = 11025, .bits = 16}, data));
}

namespace {

// DGifSlurp refuses a stream without images; a card made only of command
// lines and holds is walked record by record with giflib instead.
bool walk_records_to_trailer(const std::string& path, std::string& error)
{
    int err = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &err);
    if (!g) return false;
    bool ok = false;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(g, &type) != GIF_OK) break;
        if (type == TERMINATE_RECORD_TYPE) {
            ok = true;
            break;
        }
        // An image record counts as failure here, since this walk only serves streams that have
        // none.
        if (type != EXTENSION_RECORD_TYPE) break;
        int code = 0;
        GifByteType* data = nullptr;
        if (DGifGetExtension(g, &code, &data) != GIF_OK) break;
        // giflib sets data to null at the extension's end. On an error the break leaves only this
        // inner loop, and the Error check after it ends the walk.
        while (data != nullptr)
            if (DGifGetExtensionNext(g, &data) != GIF_OK) break;
        if (g->Error != 0) break;
    }
    if (!ok) error = GifErrorString(g->Error);
    DGifCloseFile(g, &err);
    return ok;
}

} // namespace

GifView read_gif(const std::string& path)
{
    GifView v;
    int err = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &err);
    if (!g) {
        v.error = GifErrorString(err);
        return v;
    }
    if (DGifSlurp(g) != GIF_OK) {
        v.error = GifErrorString(g->Error);
        // The error code must be read before closing, which frees g. The walk then opens the file
        // afresh, and if it reaches the trailer the view is ok but has no size, colours or images
        // filled in.
        const bool no_images = g->Error == D_GIF_ERR_NO_IMAG_DSCR;
        DGifCloseFile(g, &err);
        if (no_images && walk_records_to_trailer(path, v.error)) {
            v.ok = true;
            v.error.clear();
        }
        return v;
    }
    v.ok = true;
    v.width = g->SWidth;
    v.height = g->SHeight;
    auto map_bytes = [](const ColorMapObject* m) {
        std::vector<std::uint8_t> out;
        if (!m) return out;
        for (int i = 0; i < m->ColorCount; ++i) {
            out.push_back(m->Colors[i].Red);
            out.push_back(m->Colors[i].Green);
            out.push_back(m->Colors[i].Blue);
        }
        return out;
    };
    v.global_colours = map_bytes(g->SColorMap);
    for (int i = 0; i < g->ImageCount; ++i) {
        const SavedImage& s = g->SavedImages[i];
        GifView::Image im;
        im.left = s.ImageDesc.Left;
        im.top = s.ImageDesc.Top;
        im.width = s.ImageDesc.Width;
        im.height = s.ImageDesc.Height;
        im.has_local = s.ImageDesc.ColorMap != nullptr;
        // An image without its own table reports the global colours, so callers can look up pixels
        // the same way in both cases.
        im.colours = im.has_local ? map_bytes(s.ImageDesc.ColorMap) : v.global_colours;
        // The pixels are copied out because DGifCloseFile frees the raster.
        im.pixels.assign(s.RasterBits, s.RasterBits + static_cast<std::size_t>(im.width) * static_cast<std::size_t>(im.height));
        v.images.push_back(std::move(im));
    }
    DGifCloseFile(g, &err);
    return v;
}

RawCard parse_card(const std::string& b)
{
    RawCard card;
    // 13 bytes are the 6-byte signature plus the 7-byte screen descriptor.
    if (b.size() < 13 || b.compare(0, 6, "GIF89a") != 0) throw std::runtime_error("not a card");
    card.screen = b.substr(6, 7);
    std::size_t pos = 13;
    const auto packed = static_cast<std::uint8_t>(card.screen[4]);
    if (packed & 0x80) {
        // The low three bits give the table size: 0 means 2 colours or 6 bytes, 7 means 256
        // colours or 768 bytes.
        const std::size_t n = 3u * (2u << (packed & 7));
        card.global_table = b.substr(pos, n);
        pos += n;
    }
    // Collects length-prefixed pieces up to the zero length byte and leaves pos just after it. A
    // piece cut short by the end of the data moves pos past the end, so the next round throws.
    auto sub_blocks = [&](RawBlock& blk) {
        for (;;) {
            if (pos >= b.size()) throw std::runtime_error("card ends inside a block");
            const auto len = static_cast<std::uint8_t>(b[pos++]);
            if (len == 0) return;
            blk.sub_blocks.push_back(b.substr(pos, len));
            pos += len;
        }
    };
    while (pos < b.size()) {
        RawBlock blk;
        blk.offset = static_cast<std::int64_t>(pos);
        blk.introducer = static_cast<std::uint8_t>(b[pos++]);
        // The trailer is kept as the last block and anything after it is ignored. Data that stops
        // cleanly between blocks returns without a trailer block, so a caller can tell the two
        // apart.
        if (blk.introducer == 0x3B) {
            card.blocks.push_back(blk);
            break;
        }
        if (blk.introducer == 0x2C) {
            blk.head = b.substr(pos, 9);
            const auto p = static_cast<std::uint8_t>(b[pos + 8]);
            pos += 9;
            // A local colour table is skipped, not stored.
            if (p & 0x80) pos += 3u * (2u << (p & 7));
            ++pos;   // root code size
            sub_blocks(blk);
        } else if (blk.introducer == 0x21) {
            blk.label = static_cast<std::uint8_t>(b[pos++]);
            if (blk.label == 0xFF) {
                const auto size = static_cast<std::uint8_t>(b[pos]);
                blk.head = b.substr(pos + 1, size);
                // An application extension's header is an 8-byte identifier followed by a 3-byte
                // code, and the code becomes the tag.
                blk.tag = blk.head.size() >= 11 ? blk.head.substr(8, 3) : "";
                pos += 1 + size;
            } else if (blk.label == 0xF9) {
                // The four control bytes go into head, so sub_blocks then meets just the
                // terminator and the list stays empty.
                blk.head = b.substr(pos + 1, 4);
                pos += 5;
            }
            sub_blocks(blk);
        } else {
            throw std::runtime_error("unknown block in card");
        }
        card.blocks.push_back(blk);
    }
    return card;
}

std::vector<std::string> control_lines(const RawCard& card)
{
    std::vector<std::string> out;
    for (const RawBlock& b : card.blocks)
        if (b.introducer == 0x21 && b.label == 0xFF && b.tag == "CTL" && !b.sub_blocks.empty()) {
            const std::string& s = b.sub_blocks[0];
            // Only the first sub-block is used, cut at its first zero byte, or taken whole if it
            // has none.
            out.push_back(s.substr(0, s.find('\0')));
        }
    return out;
}

cardfile::PlaylistLines playlist(std::initializer_list<std::string> lines)
{
    return cardfile::PlaylistLines(std::vector<std::string>(lines));
}

std::string random_bytes(std::size_t n, unsigned seed)
{
    // The standard fixes mt19937's output, so a seed gives the same bytes on every platform, and a
    // shorter request is a prefix of a longer one.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

} // namespace cardtest

// giflib 5.2.1 loses the colour map of an earlier image when DGifSlurp reads
// several images with local tables; that is its leak, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:GifMakeMapObject\n"; }
