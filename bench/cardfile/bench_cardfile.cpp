// Building a card from a playlist of 50 generated pictures and sounds,
// against copying the same bytes into one file. The card build reads every
// file once, merges GIF images and LZW-compresses the rest, so the copy is
// the floor it is measured against.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

namespace fs = std::filesystem;

struct Workload {
    fs::path dir;
    std::vector<std::string> names;
    std::size_t bytes = 0;
};

Workload& workload()
{
    static Workload w;
    return w;
}

void put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

void write_file(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 320 x 240 picture of 256 colours: smooth bands with some noise, as a
// drawn card picture might be.
void make_gif(const fs::path& p, int seed)
{
    int err = 0;
    GifFileType* g = EGifOpenFileName(p.c_str(), false, &err);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                                                static_cast<GifByteType>((i * 7 + seed) & 255)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifSetGifVersion(g, true);
    EGifPutScreenDesc(g, 320, 240, 8, 0, map);
    EGifPutImageDesc(g, 0, 0, 320, 240, false, nullptr);
    std::vector<GifPixelType> row(320);
    unsigned noise = static_cast<unsigned>(seed) * 2654435761u;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            noise = noise * 1103515245u + 12345u;
            row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(((x + seed) / 8 + y / 6 + ((noise >> 28) == 0 ? 3 : 0)) & 255);
        }
        EGifPutLine(g, row.data(), 320);
    }
    EGifCloseFile(g, &err);
    GifFreeMapObject(map);
}

void make_bmp(const fs::path& p, int seed)
{
    const unsigned w = 320, h = 240;
    std::string s = "BM";
    put32(s, 14 + 40 + 1024 + w * h);
    put32(s, 0);
    put32(s, 14 + 40 + 1024);
    put32(s, 40);
    put32(s, w);
    put32(s, h);
    put16(s, 1);
    put16(s, 8);
    put32(s, 0);
    put32(s, w * h);
    put32(s, 0);
    put32(s, 0);
    put32(s, 256);
    put32(s, 0);
    for (unsigned i = 0; i < 256; ++i) {
        s += static_cast<char>(i);
        s += static_cast<char>((i * 3 + static_cast<unsigned>(seed)) & 255);
        s += static_cast<char>(255 - i);
        s += '\0';
    }
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) s += static_cast<char>(((x * x + y * 3) / 64 + static_cast<unsigned>(seed)) & 255);
    write_file(p, s);
}

void make_wav(const fs::path& p, int seed)
{
    std::string data;
    for (int i = 0; i < 44100; ++i) {
        const int v = ((i * (300 + seed * 10)) % 22050) - 11025;
        put16(data, static_cast<unsigned>(v) & 0xFFFF);
    }
    std::string s = "RIFF";
    put32(s, static_cast<unsigned>(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, 22050);
    put32(s, 44100);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, static_cast<unsigned>(data.size()));
    write_file(p, s + data);
}

void prepare()
{
    Workload& w = workload();
    std::string tmpl = (fs::temp_directory_path() / "bench-cardfile-XXXXXX").string();
    w.dir = mkdtemp(tmpl.data());
    for (int i = 0; i < 50; ++i) {
        std::string name;
        switch (i % 3) {
        case 0: name = "PIC" + std::to_string(i) + ".GIF"; make_gif(w.dir / name, i); break;
        case 1: name = "PIC" + std::to_string(i) + ".BMP"; make_bmp(w.dir / name, i); break;
        default: name = "SND" + std::to_string(i) + ".WAV"; make_wav(w.dir / name, i); break;
        }
        w.names.push_back(name);
        w.bytes += static_cast<std::size_t>(fs::file_size(w.dir / name));
    }
}

cardfile::PlaylistLines playlist()
{
    std::vector<std::string> lines;
    for (const std::string& n : workload().names) {
        lines.push_back(n);
        lines.push_back(">delay 1");
    }
    return cardfile::PlaylistLines(std::move(lines));
}

double build_ms = 0, copy_ms = 0, preview_ms = 0;

void run_build(benchmark::State& state, bool preview, double& mean_ms)
{
    const Workload& w = workload();
    cardfile::BuildOptions options;
    options.output = (w.dir / "BENCH.VLN").string();
    options.base_dir = w.dir.string();
    options.preview = preview;
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        cardfile::PlaylistLines lines = playlist();
        const auto start = std::chrono::steady_clock::now();
        const auto result = cardfile::build_card(lines, options);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++n;
        if (result != cardfile::BuildResult::built) state.SkipWithError("build failed");
    }
    mean_ms = n ? total / static_cast<double>(n) : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(w.bytes) * state.iterations());
}

void BM_BuildCard(benchmark::State& state) { run_build(state, false, build_ms); }
void BM_BuildPreview(benchmark::State& state) { run_build(state, true, preview_ms); }

void BM_CopyBytes(benchmark::State& state)
{
    const Workload& w = workload();
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::File out = platform::File::create((w.dir / "COPY.BIN").string());
        std::vector<char> buffer(1 << 16);
        for (const std::string& name : w.names) {
            platform::File in = platform::File::open_read((w.dir / name).string());
            while (const std::size_t got = in.read(buffer.data(), buffer.size())) out.write(buffer.data(), got);
        }
        out.close();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++n;
    }
    copy_ms = n ? total / static_cast<double>(n) : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(w.bytes) * state.iterations());
}

BENCHMARK(BM_BuildCard)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    platform::set_box_handler([](const platform::BoxRecord& b) { return platform::safe_answer(b.style); });
    prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(workload().dir, ec);
    char line[160];
    std::snprintf(line, sizeof line, "50 files, %zu bytes\n", workload().bytes);
    std::fputs(line, stdout);
    std::snprintf(line, sizeof line, "preview build: %.2f ms, copy: %.2f ms, ratio %.2f\n", preview_ms, copy_ms,
                  copy_ms > 0 ? preview_ms / copy_ms : 0.0);
    std::fputs(line, stdout);
    std::snprintf(line, sizeof line, "build: %.2f ms, copy: %.2f ms, ratio %.2f\n", build_ms, copy_ms,
                  copy_ms > 0 ? build_ms / copy_ms : 0.0);
    std::fputs(line, stdout);
    return 0;
}
