/*
 * Builds GIF files byte by byte and reads them back, so that tests can compare what went in with
 * what the decoder gives out. Pixels pass through lzw_encode, which packs its codes with
 * CodeStream, then through sub_blocks into an image block; operator+ joins the parts. TempDir puts
 * the bytes in a file, and decode_gif_file drives the real decoder over it and keeps each picture
 * as top-down rows. The builders check nothing, so sizes and pixel ranges are up to the caller.
 */
#include "gif_fixtures.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>

#include "codecs/gif_decoder.h"
#include "platform/file.h"
#include "player/decode_messages.h"

namespace codecs_test {

// Fewer than 8 bits wait in `acc_` between calls, so a 12-bit code fits easily. The code isn't
// masked and must fit `width`, or it spoils the bits after it. Codes 4, 1 and 5 at 3 bits make
// 0x14C: byte 0x4C goes out and a single 1 bit waits.
CodeStream& CodeStream::put(unsigned code, int width)
{
    acc_ |= code << bits_;
    bits_ += width;
    while (bits_ >= 8) {
        out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ >>= 8;
        bits_ -= 8;
    }
    return *this;
}

Bytes CodeStream::bytes() const
{
    Bytes b = out_;
    if (bits_ > 0) b.push_back(static_cast<std::uint8_t>(acc_));
    return b;
}

// Each size must be from 1 to 255: a 0 would never move `pos` on, and a larger one doesn't fit the
// length byte. With {255}, 300 bytes become blocks of 255 and 45; empty data gives the terminator
// alone.
Bytes sub_blocks(const Bytes& data, std::vector<int> sizes, bool terminator)
{
    Bytes out;
    std::size_t pos = 0, k = 0;
    while (pos < data.size()) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(sizes[k]), data.size() - pos);
        if (k + 1 < sizes.size()) ++k;
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos + n));
        pos += n;
    }
    if (terminator) out.push_back(0);
    return out;
}

// Pixels must be below 1 << root_bits, where the clear code, the end code and the table entries
// begin. For {0, 1, 2, 3} at root size 2, clear is 4 and end is 5; the output is 4, 0, 1, 2 at 3
// bits, then 3 and 5 at 4 bits.
Bytes lzw_encode(const Bytes& pixels, int root_bits, bool leading_clear)
{
    const unsigned clear = 1u << root_bits, end = clear + 1;
    CodeStream s;
    std::map<std::pair<unsigned, unsigned>, unsigned> table;
    int width = root_bits + 1;
    unsigned next = end + 1;
    if (leading_clear) s.put(clear, width);
    bool have = false;
    unsigned cur = 0;
    for (std::uint8_t p : pixels) {
        if (!have) {
            cur = p;
            have = true;
            continue;
        }
        auto it = table.find({cur, p});
        if (it != table.end()) {
            cur = it->second;
            continue;
        }
        s.put(cur, width);
        if (next < 4096) {
            table[{cur, p}] = next++;
            // A decoder makes each entry one code later than the encoder, so the width grows only
            // once the entry numbered 1 << width exists: at 3 bits that is entry 8, not 7.
            if (next - 1 == (1u << width) && width < 12) ++width;
        } else {
            // All 4096 codes are taken. The clear code goes out at the old width, so it must come
            // before the reset; `p` then starts the next string.
            s.put(clear, width);
            table.clear();
            width = root_bits + 1;
            next = end + 1;
        }
        cur = p;
    }
    if (have) s.put(cur, width);
    s.put(end, width);
    return s.bytes();
}

// The salt shifts red and blue, so a local table can be told from the global one: colour 5 with
// salt 9 is (14, 250, 62).
Bytes colour_table(int colours, int salt)
{
    Bytes t;
    for (int i = 0; i < colours; ++i) {
        t.push_back(static_cast<std::uint8_t>(i + salt));
        t.push_back(static_cast<std::uint8_t>(255 - i));
        t.push_back(static_cast<std::uint8_t>(i * 7 + salt * 3));
    }
    return t;
}

// GIF stores a table size as n, meaning 2 << n entries: 4 colours give 1, 8 give 2.
static std::uint8_t size_bits(int colours)
{
    std::uint8_t n = 0;
    while ((2 << n) < colours) ++n;
    return n;
}

Bytes gif_head(unsigned width, unsigned height, int colours, const char* version)
{
    Bytes b(version, version + 6);
    const std::uint8_t packed = colours ? static_cast<std::uint8_t>(0xF0 | size_bits(colours)) : 0x70;
    Bytes d = {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), packed, 0, 0};
    b.insert(b.end(), d.begin(), d.end());
    if (colours) {
        const Bytes t = colour_table(colours);
        b.insert(b.end(), t.begin(), t.end());
    }
    return b;
}

// `data` must already be cut into sub-blocks. `interlaced` only sets the flag, so the caller
// supplies the pixels in stored row order. An interlaced image with 8 local colours gets the flags
// 0xC2.
Bytes image_block(unsigned left, unsigned top, unsigned width, unsigned height, int local_colours,
                  bool interlaced, int root_bits, const Bytes& data, int salt)
{
    std::uint8_t packed = interlaced ? 0x40 : 0;
    if (local_colours) packed |= static_cast<std::uint8_t>(0x80 | size_bits(local_colours));
    Bytes b = {0x2C,
               static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(left >> 8),
               static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(top >> 8),
               static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), packed};
    if (local_colours) {
        const Bytes t = colour_table(local_colours, salt);
        b.insert(b.end(), t.begin(), t.end());
    }
    b.push_back(static_cast<std::uint8_t>(root_bits));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Bytes is a std::vector, so argument-dependent lookup doesn't search this namespace; code outside
// it needs a using directive to find this operator.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TempDir::TempDir()
{
    static std::mt19937_64 rng{std::random_device{}()};
    dir_ = std::filesystem::temp_directory_path() / ("vorlin-codecs-" + std::to_string(rng()));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir()
{
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::write(const std::string& name, const Bytes& bytes) const
{
    const std::string p = path(name);
    platform::write_whole_file(p, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return p;
}

Bytes top_down_rows(const codecs::ImageInfo& image)
{
    const unsigned w = static_cast<unsigned>(image.header.width);
    const unsigned h = static_cast<unsigned>(image.header.height);
    // Rows are padded to a multiple of 4 bytes and stored last row first: for 5 x 3 the stride is
    // 8 and the top row starts at byte 16.
    const std::size_t stride = (w + 3) & ~3u;
    Bytes rows;
    rows.reserve(static_cast<std::size_t>(w) * h);
    for (unsigned y = 0; y < h; ++y) {
        const std::uint8_t* r = image.pixels.data() + (h - 1 - y) * stride;
        rows.insert(rows.end(), r, r + w);
    }
    return rows;
}

// One ImageInfo serves all the images in turn, so each picture is copied out before the next is
// decoded. If the start isn't ready the loop is skipped, and only the start result and the file
// position are filled in.
DecodedFile decode_gif_file(const std::string& path)
{
    DecodedFile result;
    platform::File file = platform::File::open_read(path);
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    result.start = player::read_stream_start(*decoder, file, path, *image);
    if (result.start == codecs::StartResult::ready) {
        for (;;) {
            const auto byte = codecs::read_block_byte(file);
            if (!byte || *byte == codecs::gif_trailer) break;
            if (*byte == codecs::extension_introducer) {
                const auto label = codecs::read_block_byte(file);
                if (!label) break;
                // A graphic control block has its own reader, other extensions are skipped by
                // their sub-block lengths; a failure in either ends the walk.
                if (*label == codecs::graphic_control_label ? !codecs::read_graphic_control(file)
                                                             : !codecs::skip_sub_blocks(file))
                    break;
                continue;
            }
            if (*byte != codecs::image_separator) {
                result.unknown_block = true;
                break;
            }
            codecs::ImageDescriptor d;
            if (!codecs::read_image_descriptor(file, d)) {
                player::show_loader_error(codecs::loader_error::image_descriptor_length, path);
                break;
            }
            DecodedImage out;
            out.status = player::decode_image(*decoder, file, path, d, *image);
            if (!codecs::has_picture(out.status)) break;
            out.width = d.width();
            out.height = d.height();
            out.left = d.left();
            out.top = d.top();
            out.rows = top_down_rows(*image);
            for (int i = 0; i < image->colour_count; ++i) {
                const auto& c = image->colours[static_cast<std::size_t>(i)];
                out.colours.push_back(static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue));
            }
            image->pixels.release();
            result.images.push_back(std::move(out));
            // A picture with another status is kept too, but it is the last one.
            if (result.images.back().status != codecs::DecodeStatus::complete &&
                result.images.back().status != codecs::DecodeStatus::oversized)
                break;
        }
    }
    result.end_position = file.tell();
    return result;
}

std::string testdata_dir()
{
    const std::string dir = VORLIN_TESTDATA;
    return std::filesystem::is_directory(dir) ? dir : std::string();
}

Bytes read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace codecs_test
