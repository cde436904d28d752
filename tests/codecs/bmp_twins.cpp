/*
 * Draws small indexed pictures, stores them as run-length coded or top-down BMP files, and has
 * ImageMagick rewrite each file as an uncompressed, bottom-up twin. In make_bmp_twins the drawn
 * rows of indices go two ways: into a surface with the expected colours, and through an encoder
 * and a header writer into the file. The headers of the file and its twin are read back and
 * checked before the pair joins the result. Encoders, colour table and surface share one size and
 * one colour function, so a change to these must suit them all. The last function runs a file
 * through the codecs instead.
 */
#include "bmp_twins.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "codecs/bmp_file.h"
#include "codecs/picture.h"

extern char** environ;

namespace bmp_twins {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int width = 37;    // odd: the last RLE4 byte holds one pixel, rows need padding
constexpr int height = 11;
constexpr int zero_row = 5;  // a row of index 0 only, passed over by a move up

// Colour k of the drawn pictures; the red parts tell 43 colours apart.
platform::Colour colour(int k) { return platform::rgb(6 * k, 255 - 5 * k, (97 * k + 11) & 255); }

// The picture's colour indices, top row first: runs of five on the left, a
// stretch of index 0 in the middle, pixels that rarely repeat on the right,
// the last rows ending in index 0, and one row of index 0 only.
std::vector<Bytes> draw(int colours)
{
    std::vector<Bytes> rows(height, Bytes(width, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels passed over here keep index 0. The three conditions leave the zero row, six
            // zeros at x = 14 to 19, and three trailing zeros in rows 8 to 10.
            if (y == zero_row || (x >= 14 && x < 20) || (y >= 8 && x >= width - 3)) continue;
            // On the left x / 5 gives runs of 5, 5 and 4 pixels. On the right neighbours differ by
            // 2x + 8 before the modulo, so at most two adjacent pixels come out equal and no run
            // of three forms there.
            const int v = x < 14 ? (x / 5 + y) : (x * x + 7 * x + 13 * y);
            // The result lies in 1 to colours - 1, so index 0 appears just where a pixel was
            // skipped. With 13 colours the highest index is 12, which fits the four bits of RLE4.
            rows[y][x] = static_cast<std::uint8_t>(1 + v % (colours - 1));
        }
    return rows;
}

// Index 0 gets its own colour, (0, 255, 11), so pixels that a run-length move passes over are
// expected in that colour, not in black.
platform::Surface surface_of(const std::vector<Bytes>& rows)
{
    platform::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.set(x, y, colour(rows[y][x]));
    return s;
}

// Low byte first, as BMP stores numbers; bits above the sixteenth are dropped, which put32 relies
// on for its lower half.
void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}

// A BMP file with the classic 40-byte header and `colours` entries.
Bytes bmp_file(int bits, int rows, std::uint32_t compression, int colours, const Bytes& data)
{
    Bytes b = {'B', 'M'};
    // Pixel data starts after the 14-byte file header, the 40-byte info header and four bytes per
    // colour: 214 for 40 colours, 118 for 16.
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(colours);
    put32(b, offset + static_cast<std::uint32_t>(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, width);
    // A negative count marks rows stored top-down; the cast keeps its two's complement form, so
    // -11 is written as F5 FF FF FF.
    put32(b, static_cast<std::uint32_t>(rows));
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(bits));
    put32(b, compression);
    put32(b, static_cast<std::uint32_t>(data.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, static_cast<std::uint32_t>(colours));
    put32(b, 0);
    for (int k = 0; k < colours; ++k) {
        const platform::Colour c = colour(k);
        // Table entries are blue, green, red and a zero byte, the reverse of the order in the PPM.
        b.insert(b.end(), {static_cast<std::uint8_t>(platform::blue_of(c)), static_cast<std::uint8_t>(platform::green_of(c)),
                           static_cast<std::uint8_t>(platform::red_of(c)), 0});
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Run-length codes of the picture, bottom row first, using every escape: a
// run of three or more equal pixels is a run, a stretch of four or more
// zeros a move right, a row's trailing zeros its early end, rows of zeros a
// move up, and the pixels between runs an absolute run (or runs of one, for
// fewer than three).
Bytes encode_rle(const std::vector<Bytes>& picture, bool rle4)
{
    Bytes out;
    auto run = [&](int n, std::uint8_t v) {
        out.push_back(static_cast<std::uint8_t>(n));
        // An RLE4 run alternates between the two halves of its byte, so one colour needs the index
        // in both: index 5 becomes 0x55.
        out.push_back(rle4 ? static_cast<std::uint8_t>(v << 4 | v) : v);
    };
    auto absolute = [&](const std::uint8_t* p, int n) {
        out.insert(out.end(), {0, static_cast<std::uint8_t>(n)});
        std::size_t bytes = 0;
        // RLE4 packs two pixels per byte, the left one in the high half; an odd last pixel gets 0
        // beside it. The count written above is in pixels, not bytes.
        for (int i = 0; i < n; i += rle4 ? 2 : 1, ++bytes)
            out.push_back(rle4 ? static_cast<std::uint8_t>(p[i] << 4 | (i + 1 < n ? p[i + 1] : 0)) : p[i]);
        // Absolute data must fill an even number of bytes, or the decoder reads the next code one
        // byte off. Seventeen pixels take 17 bytes in RLE8 and 9 in RLE4, so both get a pad byte;
        // fourteen take 14 and 7, so just RLE4 does.
        if (bytes % 2) out.push_back(0);
    };
    // Counts equal pixels from x on, x included, up to the row's end; the cap of 255 is what one
    // count byte can hold.
    auto run_length = [](const Bytes& row, int x) {
        int n = 1;
        while (x + n < width && row[x + n] == row[x] && n < 255) ++n;
        return n;
    };

    for (int r = 0; r < height; ++r) {
        // File row 0 is the bottom row of the picture, which holds its top row first.
        const Bytes& row = picture[height - 1 - r];
        int end = width;
        while (end > 0 && row[end - 1] == 0) --end;
        int x = 0;
        while (x < end) {
            const int n = run_length(row, x);
            if (row[x] == 0 && n >= 4) {
                // Escape 2 moves by a right and an up amount; here n pixels right and none up.
                out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(n), 0});
                x += n;
            } else if (n >= 3) {
                run(n, row[x]);
                x += n;
            } else {
                // Collects pixels until a run of three or more begins. The pixel at x has already
                // failed that test, so m is at least 1 and the outer loop advances.
                int m = 0;
                while (x + m < end && m < 255 && run_length(row, x + m) < 3) ++m;
                // An absolute run needs three pixels or more, because after a zero byte the counts
                // 0, 1 and 2 mean end of row, end of bitmap and move.
                if (m >= 3) {
                    absolute(row.data() + x, m);
                } else {
                    for (int i = 0; i < m; ++i) run(1, row[x + i]);
                }
                x += m;
            }
        }
        // The top row gets no end-of-row code; the end-of-bitmap code after the loop closes it.
        if (r == height - 1) break;
        out.insert(out.end(), {0, 0});
        // Counts the zero rows that come next in file order, stopping short of the top row. After
        // r = 4 (picture row 6) it finds row 5, so blank is 1.
        int blank = 0;
        while (r + 1 + blank < height - 1 && picture[height - 2 - r - blank] == Bytes(width, 0)) ++blank;
        if (blank > 0) {
            // The end-of-row code has already moved to the start of the next row, so moving up by
            // blank lands on the first row with pixels. Raising r by the same amount keeps the
            // loop in step.
            out.insert(out.end(), {0, 2, 0, static_cast<std::uint8_t>(blank)});
            r += blank;
        }
    }
    out.insert(out.end(), {0, 1});
    return out;
}

// 8-bit rows as stored, top row first, each padded to 4 bytes.
Bytes top_down_rows(const std::vector<Bytes>& picture)
{
    const std::size_t stride = (width + 3) & ~3;
    Bytes out;
    for (const Bytes& row : picture) {
        out.insert(out.end(), row.begin(), row.end());
        // A row of 37 pixels gets three zero bytes to reach the stride of 40.
        out.resize(out.size() + stride - width, 0);
    }
    return out;
}

bool write_file(const std::string& path, const Bytes& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// A file that cannot be opened gives an empty result, which header_of turns into an all-zero
// header and the checks then reject.
Bytes read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A binary PPM of the drawn picture: what ImageMagick starts from.
bool write_ppm(const std::string& path, const platform::Surface& s)
{
    const std::string head = "P6\n" + std::to_string(s.width()) + " " + std::to_string(s.height()) + "\n255\n";
    Bytes b(head.begin(), head.end());
    for (const platform::Colour c : s.pixels())
        b.insert(b.end(), {static_cast<std::uint8_t>(platform::red_of(c)), static_cast<std::uint8_t>(platform::green_of(c)),
                           static_cast<std::uint8_t>(platform::blue_of(c))});
    return write_file(path, b);
}

// Runs convert with `args`, without a shell; true when it exited with 0.
bool convert(const std::vector<std::string>& args)
{
    const std::string program = imagemagick();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    // posix_spawn wants non-const pointers but leaves the strings alone. They point into program
    // and args, which live until the child has been waited for.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A child ended by a signal has no exit code and counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The member order matters: the plans fill it by position as size, compression, height, bits.
struct Header {
    std::uint32_t size = 0, compression = 0;
    std::int32_t height = 0;
    unsigned bits = 0;
};
Header header_of(const Bytes& b)
{
    Header h;
    // Anything shorter than the 54 bytes of both headers yields zeros, which match no plan.
    if (b.size() < 54) return h;
    // The top byte is widened to unsigned before its shift, since a value of 0x80 or more shifted
    // by 24 does not fit a signed int.
    auto get32 = [&](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24; };
    h.size = get32(14);
    h.height = static_cast<std::int32_t>(get32(22));
    h.bits = b[28] | b[29] << 8;
    h.compression = get32(30);
    return h;
}

std::string describe(const Header& h)
{
    return "header " + std::to_string(h.size) + ", " + std::to_string(h.bits) + " bits, compression " +
           std::to_string(h.compression) + ", height " + std::to_string(h.height);
}

} // namespace

std::string imagemagick() { return VORLIN_IMAGEMAGICK; }

Twins make_bmp_twins(const std::string& dir)
{
    Twins made;
    if (imagemagick().empty()) {
        made.error = "ImageMagick's convert was not found when the tests were configured (scripts/install-deps installs imagemagick)";
        return made;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir + "/plain", ec);

    const std::vector<Bytes> many = draw(40), few = draw(13);
    const std::string ppm = dir + "/drawn.ppm";
    struct Plan {
        const char* name;
        // A reference, so many and few must outlive the plans.
        const std::vector<Bytes>& picture;
        Header want;   // what the file must be
    };
    const Plan plans[] = {
        {"RLE8.BMP", many, {124, 1, height, 8}},
        {"RLE8ESC.BMP", many, {40, 1, height, 8}},
        {"RLE4.BMP", few, {40, 2, height, 4}},
        {"TOPDOWN.BMP", many, {40, 0, -height, 8}},
    };
    for (const Plan& plan : plans) {
        Twin twin{plan.name, dir + "/" + plan.name, dir + "/plain/" + plan.name, surface_of(plan.picture)};
        const std::string name = plan.name;
        bool written = false;
        if (name == "RLE8.BMP") {
            written = write_ppm(ppm, twin.drawn) && convert({ppm, "-type", "Palette", "-compress", "RLE", twin.path});
        } else if (name == "TOPDOWN.BMP") {
            written = write_file(twin.path, bmp_file(8, -height, 0, 40, top_down_rows(plan.picture)));
        } else {
            const bool rle4 = name == "RLE4.BMP";
            written = write_file(twin.path, bmp_file(rle4 ? 4 : 8, height, rle4 ? 2 : 1, rle4 ? 16 : 40,
                                                     encode_rle(plan.picture, rle4)));
        }
        if (!written) {
            made.error = "could not write " + twin.path;
            return made;
        }
        // Checks what really reached the disk, since ImageMagick chooses the form of RLE8.BMP
        // itself. A different choice ends the run with a message that shows both headers.
        const Header h = header_of(read_file(twin.path));
        if (h.size != plan.want.size || h.compression != plan.want.compression || h.height != plan.want.height ||
            h.bits != plan.want.bits) {
            made.error = twin.path + " came out as " + describe(h) + ", not " + describe(plan.want);
            return made;
        }
        // The BMP3: prefix selects the output format explicitly; this step also proves that
        // ImageMagick can read the file written above.
        if (!convert({twin.path, "-compress", "None", "BMP3:" + twin.plain_path})) {
            made.error = "ImageMagick could not read " + twin.path;
            return made;
        }
        const Header p = header_of(read_file(twin.plain_path));
        // The twin's bit depth is not checked, just that its rows are uncompressed and bottom-up.
        if (p.compression != 0 || p.height <= 0) {
            made.error = twin.plain_path + " came out as " + describe(p);
            return made;
        }
        // Reached after all checks, so on an error the list still holds the pairs finished
        // earlier, beside the error text.
        made.twins.push_back(std::move(twin));
    }
    std::filesystem::remove(ppm, ec);
    return made;
}

platform::Surface shown_picture(const std::string& path)
{
    auto image = std::make_unique<codecs::ImageInfo>();
    if (codecs::load_bmp(path, *image) != codecs::BmpResult::loaded) return {};
    return codecs::make_device_bitmap(*image);
}

} // namespace bmp_twins
