// Decoding and encoding throughput against giflib, measured in one run on the
// same pictures: a 640 x 480 gradient, a 1920 x 1080 dithered photo-like
// picture and 4000 x 3000 noise. Throughput counts picture bytes (one byte a
// pixel). Each comparison takes turns between ours and giflib, a picture at
// a time. The last lines compare each pair: NAME: ours X MB/s, giflib Y MB/s,
// ratio Z.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "codecs/gif_decoder.h"
#include "codecs/lzw_encoder.h"
#include "lzw_reference.h"
#include "platform/file.h"

namespace {

// Generates three pictures, stores each as a GIF and as raw bytes, and times our codec against
// giflib on them. pictures() builds the list on its first call, and main registers three
// comparisons for each entry, holding pointers into that list. Each comparison runs through
// compare(), which adds up the seconds of both sides and files them in results() under the
// benchmark's name. After the run main looks the same names up again to print the closing lines,
// then removes the working directory.
struct Picture {
    std::string name;
    int width, height;
    std::vector<std::uint8_t> pixels;
    std::string gif_path;    // written by giflib
    std::string raw_path;    // the pixel bytes, for the file encoder
};

std::filesystem::path work_dir()
{
    // Created on the first call and kept for the whole run. The random number in the name keeps
    // runs at the same time out of each other's files.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("vorlin-bench-codecs-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::vector<std::uint8_t> gradient(int w, int h)
{
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>((x + y) * 255 / (w + h));
    return p;
}

// Smooth shapes with ordered dithering between neighbouring palette entries,
// as a photograph reduced to 256 colours looks.
std::vector<std::uint8_t> dithered(int w, int h)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The three waves add at most 60 + 50 + 15 = 125 either way, so v lies between 2.5 and
            // 252.5 and the level is positive, where the cast to int and floor agree.
            const double v = 127.5 + 60 * std::sin(x * 0.011) * std::cos(y * 0.017) + 50 * std::sin((x + 2 * y) * 0.004) +
                             15 * std::sin(x * 0.09 + y * 0.05);
            const double level = v / 16.0;
            // The fraction of the level decides how many of the sixteen cells round up. A level of
            // 7.5 gives 8, which beats the thresholds 0 to 7, so half the pixels become 8 and the
            // rest stay 7.
            int q = static_cast<int>(level) + ((level - std::floor(level)) * 16 > bayer[y % 4][x % 4] ? 1 : 0);
            // A level above 15 can round up to 16, which would spill into the next hue's entries.
            q = std::clamp(q, 0, 15);
            // Tiles of 240 x 270 pixels each take one of sixteen groups of sixteen entries. Hue 3
            // with q 9 is entry 3 * 16 + 9 = 57.
            const int hue = ((x / 240) + (y / 270)) % 16;
            p[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(hue * 16 + q);
        }
    return p;
}

std::vector<std::uint8_t> noise(int w, int h)
{
    // The fixed seed gives the same noise in every run, so results can be compared from one run to
    // the next.
    std::mt19937 rng(42);
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h);
    for (auto& b : p) b = static_cast<std::uint8_t>(rng());
    return p;
}

bool write_gif(const Picture& pic, const std::string& path)
{
    int error = 0;
    GifFileType* g = EGifOpenFileName(path.c_str(), false, &error);
    if (!g) return false;
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), static_cast<GifByteType>(i * 7)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = EGifPutScreenDesc(g, pic.width, pic.height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(g, 0, 0, pic.width, pic.height, false, nullptr) == GIF_OK;
    // The condition tests ok before each row, so writing stops at the first row giflib refuses.
    for (int y = 0; ok && y < pic.height; ++y)
        ok = EGifPutLine(g, const_cast<GifByteType*>(pic.pixels.data()) + static_cast<std::size_t>(y) * pic.width,
                         pic.width) == GIF_OK;
    GifFreeMapObject(map);
    // The close stands first in the condition so that it happens even after an earlier failure.
    // True means that every step and the close succeeded.
    return EGifCloseFile(g, &error) == GIF_OK && ok;
}

std::vector<Picture>& pictures()
{
    // The list is not resized after this, so the Picture pointers held by the registered
    // benchmarks stay valid.
    static std::vector<Picture> list = [] {
        std::vector<Picture> l;
        l.push_back({"gradient_640x480", 640, 480, gradient(640, 480), {}, {}});
        l.push_back({"dithered_1920x1080", 1920, 1080, dithered(1920, 1080), {}, {}});
        l.push_back({"noise_4000x3000", 4000, 3000, noise(4000, 3000), {}, {}});
        for (Picture& p : l) {
            p.gif_path = (work_dir() / (p.name + ".gif")).string();
            p.raw_path = (work_dir() / (p.name + ".raw")).string();
            write_gif(p, p.gif_path);
            platform::write_whole_file(p.raw_path, std::string_view(reinterpret_cast<const char*>(p.pixels.data()), p.pixels.size()));
        }
        return l;
    }();
    return list;
}

// One decoder for every picture, as a player keeps one for a card.
void decode_ours(const Picture& pic, codecs::GifDecoder& decoder, codecs::ImageInfo& image)
{
    platform::File f = platform::File::open_read(pic.gif_path);
    decoder.read_stream_start(f, image);
    codecs::read_block_byte(f);
    codecs::ImageDescriptor d;
    codecs::read_image_descriptor(f, d);
    const bool done = decoder.decode_image(f, d, image).status == codecs::DecodeStatus::complete;
    benchmark::DoNotOptimize(image.pixels.data());
    image.pixels.release();
    if (!done) throw std::runtime_error("decode failed");
}

void decode_giflib(const Picture& pic)
{
    int error = 0;
    GifFileType* g = DGifOpenFileName(pic.gif_path.c_str(), &error);
    const bool done = g && DGifSlurp(g) == GIF_OK;
    // Has to come before the close, which frees the decoded images.
    if (done) benchmark::DoNotOptimize(g->SavedImages[0].RasterBits);
    if (g) DGifCloseFile(g, &error);
    if (!done) throw std::runtime_error("giflib failed");
}

// One encoder for every file, as a build keeps one a thread.
void encode_ours(const Picture& pic, codecs::LzwEncoder& encoder)
{
    const std::string out_path = (work_dir() / (pic.name + ".lzw")).string();
    platform::File in = platform::File::open_read(pic.raw_path);
    platform::File out = platform::File::create(out_path);
    codecs::FileSink sink(out);
    encoder.encode(in, sink);
}

// The reference the encoder writes byte for byte: the chain walk.
void encode_chain_walk(const Picture& pic)
{
    const std::string out_path = (work_dir() / (pic.name + ".lzw")).string();
    platform::File in = platform::File::open_read(pic.raw_path);
    platform::File out = platform::File::create(out_path);
    lzw_reference::encode_chain_walk(in, out);
}

void encode_giflib(const Picture& pic)
{
    // A name of its own keeps this output from replacing the GIF that the decode comparisons read.
    if (!write_gif(pic, (work_dir() / (pic.name + ".giflib.gif")).string())) throw std::runtime_error("giflib failed");
}

// The seconds each side of a comparison took, and how often it ran.
struct Sides {
    double ours = 0, giflib = 0;
    std::int64_t runs = 0;
};
// Filled by compare() and read by main, with the benchmark name as key, such as
// "decode/gradient_640x480".
std::map<std::string, Sides>& results()
{
    static std::map<std::string, Sides> r;
    return r;
}

double seconds_of(const std::function<void()>& step)
{
    // An exception from the step passes straight through, and no time is returned for it.
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ours and giflib take turns, one picture each, so that both meet the same
// conditions of the machine however those change during the run.
void compare(benchmark::State& state, const Picture* pic, const std::string& key, const std::function<void()>& ours,
             const std::function<void()>& giflib)
{
    Sides sides;
    try {
        for (auto _ : state) {
            sides.ours += seconds_of(ours);
            sides.giflib += seconds_of(giflib);
            ++sides.runs;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // Reached only when the loop ended without an exception. A later call with the same key
    // replaces the entry, so the totals are those of one call, not a sum over several.
    results()[key] = sides;
    // One byte a pixel: 100 runs of 640 x 480 are 30.72 million bytes, which in 0.1 s makes 307.2
    // MB/s.
    const double bytes = static_cast<double>(pic->width) * pic->height * static_cast<double>(sides.runs);
    state.counters["ours_MBps"] = bytes / sides.ours / 1e6;
    state.counters["giflib_MBps"] = bytes / sides.giflib / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    auto image = std::make_unique<codecs::ImageInfo>();
    pictures();   // made first: the decoder and encoder meet the memory the pictures leave
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    const auto encoder = std::make_unique<codecs::LzwEncoder>();
    for (const Picture& p : pictures()) {
        const Picture* pic = &p;
        codecs::ImageInfo* info = image.get();
        codecs::GifDecoder* dec = decoder.get();
        codecs::LzwEncoder* enc = encoder.get();
        benchmark::RegisterBenchmark(("decode/" + p.name).c_str(), compare, pic, "decode/" + p.name,
                                     [pic, dec, info] { decode_ours(*pic, *dec, *info); },
                                     [pic] { decode_giflib(*pic); })
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("encode/" + p.name).c_str(), compare, pic, "encode/" + p.name,
                                     [pic, enc] { encode_ours(*pic, *enc); }, [pic] { encode_giflib(*pic); })
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("encode_chain_walk/" + p.name).c_str(), compare, pic,
                                     "encode_chain_walk/" + p.name, [pic] { encode_chain_walk(*pic); },
                                     [pic] { encode_giflib(*pic); })
            ->MinTime(1.0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The chain walk is the table search without the hash table beside it.
    for (const char* kind : {"decode", "encode", "encode_chain_walk"})
        for (const Picture& p : pictures()) {
            const auto it = results().find(std::string(kind) + "/" + p.name);
            if (it == results().end() || it->second.runs == 0) continue;
            const Sides& r = it->second;
            const double bytes = static_cast<double>(p.width) * p.height * static_cast<double>(r.runs) / 1e6;
            std::printf("%s_%s: ours %.1f MB/s, giflib %.1f MB/s, ratio %.2f\n", kind, p.name.c_str(), bytes / r.ours,
                        bytes / r.giflib, r.giflib / r.ours);
        }
    std::error_code ec;
    std::filesystem::remove_all(work_dir(), ec);
    benchmark::Shutdown();
    return 0;
}
