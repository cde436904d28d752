// Decoding and encoding throughput against giflib, measured in one run on the
// same pictures: a 640 x 480 gradient, a 1920 x 1080 dithered photo-like
// picture and 4000 x 3000 noise. Throughput counts picture bytes (one byte a
// pixel). The last lines compare each pair: NAME: ours X MB/s, giflib Y MB/s,
// ratio Z.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codecs/gif_reader.h"
#include "codecs/lzw_encoder.h"
#include "platform/file.h"

namespace {

struct Picture {
    std::string name;
    int width, height;
    std::vector<std::uint8_t> pixels;
    std::string gif_path;    // written by giflib
    std::string raw_path;    // the pixel bytes, for the file encoder
};

std::filesystem::path work_dir()
{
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
            const double v = 127.5 + 60 * std::sin(x * 0.011) * std::cos(y * 0.017) + 50 * std::sin((x + 2 * y) * 0.004) +
                             15 * std::sin(x * 0.09 + y * 0.05);
            const double level = v / 16.0;
            int q = static_cast<int>(level) + ((level - std::floor(level)) * 16 > bayer[y % 4][x % 4] ? 1 : 0);
            q = std::clamp(q, 0, 15);
            const int hue = ((x / 240) + (y / 270)) % 16;
            p[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(hue * 16 + q);
        }
    return p;
}

std::vector<std::uint8_t> noise(int w, int h)
{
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
    for (int y = 0; ok && y < pic.height; ++y)
        ok = EGifPutLine(g, const_cast<GifByteType*>(pic.pixels.data()) + static_cast<std::size_t>(y) * pic.width,
                         pic.width) == GIF_OK;
    GifFreeMapObject(map);
    return EGifCloseFile(g, &error) == GIF_OK && ok;
}

std::vector<Picture>& pictures()
{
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

void decode_ours(benchmark::State& state, const Picture* pic)
{
    auto image = std::make_unique<codecs::ImageInfo>();
    for (auto _ : state) {
        platform::File f = platform::File::open_read(pic->gif_path);
        codecs::read_stream_start(f, pic->gif_path, *image);
        codecs::read_block_byte(f);
        codecs::ImageDescriptor d;
        codecs::read_image_descriptor(f, pic->gif_path, d);
        if (codecs::decode_image(f, pic->gif_path, d, *image) != codecs::DecodeStatus::complete)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image->pixels.data());
        image->pixels.release();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * pic->width * pic->height);
}

void decode_giflib(benchmark::State& state, const Picture* pic)
{
    for (auto _ : state) {
        int error = 0;
        GifFileType* g = DGifOpenFileName(pic->gif_path.c_str(), &error);
        if (!g || DGifSlurp(g) != GIF_OK) state.SkipWithError("giflib failed");
        benchmark::DoNotOptimize(g->SavedImages[0].RasterBits);
        DGifCloseFile(g, &error);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * pic->width * pic->height);
}

void encode_ours(benchmark::State& state, const Picture* pic, codecs::EncoderSearch search)
{
    const std::string out_path = (work_dir() / (pic->name + ".lzw")).string();
    for (auto _ : state) {
        platform::File in = platform::File::open_read(pic->raw_path);
        platform::File out = platform::File::create(out_path);
        codecs::lzw_encode_file(in, out, search);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * pic->width * pic->height);
}

void encode_giflib(benchmark::State& state, const Picture* pic)
{
    const std::string out_path = (work_dir() / (pic->name + ".giflib.gif")).string();
    for (auto _ : state) {
        if (!write_gif(*pic, out_path)) state.SkipWithError("giflib failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * pic->width * pic->height);
}

// Keeps the throughput of every run for the comparison lines.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end()) rates[r.benchmark_name()] = it->second.value / 1e6;
        }
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv)
{
    for (const Picture& p : pictures()) {
        benchmark::RegisterBenchmark(("decode/ours/" + p.name).c_str(), decode_ours, &p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("decode/giflib/" + p.name).c_str(), decode_giflib, &p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("encode/ours/" + p.name).c_str(), encode_ours, &p, codecs::EncoderSearch::hashed)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("encode_chain_walk/ours/" + p.name).c_str(), encode_ours, &p,
                                     codecs::EncoderSearch::chain_walk)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("encode/giflib/" + p.name).c_str(), encode_giflib, &p)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // The chain walk is the table search without the hash table beside it.
    for (const char* kind : {"decode", "encode", "encode_chain_walk"})
        for (const Picture& p : pictures()) {
            const auto ours = collector.rates.find(std::string(kind) + "/ours/" + p.name);
            const std::string reference = std::string(kind) == "decode" ? "decode" : "encode";
            const auto theirs = collector.rates.find(reference + "/giflib/" + p.name);
            if (ours == collector.rates.end() || theirs == collector.rates.end()) continue;
            std::printf("%s_%s: ours %.1f MB/s, giflib %.1f MB/s, ratio %.2f\n", kind, p.name.c_str(), ours->second,
                        theirs->second, ours->second / theirs->second);
        }
    std::error_code ec;
    std::filesystem::remove_all(work_dir(), ec);
    benchmark::Shutdown();
    return 0;
}
