// Building a card from a playlist of 50 generated pictures and sounds,
// against copying the same bytes into one file. The card build reads every
// file once, merges GIF images and LZW-compresses the rest, so the copy is
// the floor it is measured against.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "banded_gif.h"
#include "bench_timing.h"
#include "media.h"

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/release_behind.h"

namespace {

namespace fs = std::filesystem;

struct Workload {
    fs::path dir;
    std::vector<std::string> names;
    std::size_t bytes = 0;
    // The compressing threads every build shares, as the composer's builds do.
    cardfile::EncodeWorkers encoder;
};

Workload& workload()
{
    static Workload w;
    return w;
}

// A 320 x 240 picture of 256 colours in bands that narrow from left to right.
std::string bmp(int seed)
{
    const unsigned w = 320, h = 240;
    std::string palette;
    for (unsigned i = 0; i < 256; ++i) palette += media::bmp_colour(255 - i, (i * 3 + static_cast<unsigned>(seed)) & 255, i);
    std::string rows;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) rows += static_cast<char>(((x * x + y * 3) / 64 + static_cast<unsigned>(seed)) & 255);
    return media::bmp8(w, h, palette, 256, rows);
}

// One second of a 16-bit saw wave at 22050 Hz.
std::string wav(int seed)
{
    std::string data;
    for (int i = 0; i < 44100; ++i) {
        const int v = ((i * (300 + seed * 10)) % 22050) - 11025;
        media::put16(data, static_cast<unsigned>(v) & 0xFFFF);
    }
    return media::wav({.channels = 1, .rate = 22050, .bits = 16}, data);
}

void prepare()
{
    Workload& w = workload();
    std::string tmpl = (fs::temp_directory_path() / "bench-cardfile-XXXXXX").string();
    w.dir = mkdtemp(tmpl.data());
    for (int i = 0; i < 50; ++i) {
        std::string name;
        switch (i % 3) {
        case 0: name = "PIC" + std::to_string(i) + ".GIF"; bench::write_banded_gif((w.dir / name).string(), i); break;
        case 1: name = "PIC" + std::to_string(i) + ".BMP"; media::write_file((w.dir / name).string(), bmp(i)); break;
        default: name = "SND" + std::to_string(i) + ".WAV"; media::write_file((w.dir / name).string(), wav(i)); break;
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

bool build_once(bool preview, double& total_ms)
{
    Workload& w = workload();
    cardfile::BuildOptions options;
    options.encoder = &w.encoder;
    options.output = (w.dir / "BENCH.VLN").string();
    options.base_dir = w.dir.string();
    options.preview = preview;
    cardfile::PlaylistLines lines = playlist();
    const auto start = std::chrono::steady_clock::now();
    const auto result = cardfile::build_card(lines, options);
    total_ms += bench::elapsed_ms(start);
    // The card it replaced is let go on another thread; that work must not
    // fall into the next measurement.
    platform::wait_for_closes_behind();
    return result == cardfile::BuildResult::built;
}

void copy_once(double& total_ms)
{
    const Workload& w = workload();
    const auto start = std::chrono::steady_clock::now();
    platform::File out = platform::File::create((w.dir / "COPY.BIN").string());
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : w.names) {
        platform::File in = platform::File::open_read((w.dir / name).string());
        while (const std::size_t got = in.read(buffer.data(), buffer.size())) out.write(buffer.data(), got);
    }
    out.close();
    total_ms += bench::elapsed_ms(start);
}

// The build, the preview build and the copy take turns, so that all three
// are measured under the same conditions of the machine, however those
// change during the run.
void BM_BuildPreviewAndCopy(benchmark::State& state)
{
    double build_total = 0, preview_total = 0, copy_total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        if (!build_once(false, build_total) || !build_once(true, preview_total)) state.SkipWithError("build failed");
        copy_once(copy_total);
        ++n;
    }
    // Without a completed turn there is nothing to divide by, and the earlier averages stay as
    // they are.
    if (n == 0) return;
    // The library may call this function several times with different iteration counts; each call
    // overwrites the averages, so main prints those of the last.
    build_ms = build_total / static_cast<double>(n);
    preview_ms = preview_total / static_cast<double>(n);
    copy_ms = copy_total / static_cast<double>(n);
    state.counters["build_ms"] = build_ms;
    state.counters["preview_ms"] = preview_ms;
    state.counters["copy_ms"] = copy_ms;
    state.SetBytesProcessed(static_cast<std::int64_t>(workload().bytes) * state.iterations());
}

BENCHMARK(BM_BuildPreviewAndCopy)->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv)
{
    // Set before any build, so that a message box is answered by the handler during the run.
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
    // The averages are still zero if a filter kept the benchmark from running; the ratio is then
    // printed as 0 instead of dividing by zero.
    std::snprintf(line, sizeof line, "preview build: %.2f ms, copy: %.2f ms, ratio %.2f\n", preview_ms, copy_ms,
                  copy_ms > 0 ? preview_ms / copy_ms : 0.0);
    std::fputs(line, stdout);
    std::snprintf(line, sizeof line, "build: %.2f ms, copy: %.2f ms, ratio %.2f\n", build_ms, copy_ms,
                  copy_ms > 0 ? build_ms / copy_ms : 0.0);
    std::fputs(line, stdout);
    return 0;
}
