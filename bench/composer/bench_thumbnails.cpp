// The browser's listing and thumbnails: a folder of 300 cards, each with a
// playlist whose first line is its 320 x 240 picture. One round lists the
// folder, draws every item (each picture decoded), draws every item again
// (nothing decoded) and, in the same round, decodes the same pictures alone,
// the floor the first drawing is measured against.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "banded_gif.h"
#include "bench_timing.h"
#include "headless_card.h"

#include "composer/browser.h"
#include "composer/composer_state.h"
#include "composer/list_drawing.h"
#include "composer/main_list.h"
#include "composer/thumbnail_reader.h"

#include "platform/headless.h"
#include "platform/list_box.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

constexpr int card_count = 300;

struct Workload {
    fs::path dir;
    std::vector<std::string> pictures;
};

Workload& workload()
{
    static Workload w;
    return w;
}

void make_workload()
{
    Workload& w = workload();
    std::string tmpl = (fs::temp_directory_path() / "bench-thumbnails-XXXXXX").string();
    w.dir = mkdtemp(tmpl.data());
    char name[32];
    for (int i = 0; i < card_count; ++i) {
        std::snprintf(name, sizeof name, "CARD%03d", i);
        bench::write_banded_gif((w.dir / (std::string(name) + ".GIF")).string(), i);
        std::ofstream(w.dir / (std::string(name) + ".MRW"), std::ios::binary) << name << ".GIF\r\n>delay 2 seconds\r\n";
        w.pictures.push_back((w.dir / (std::string(name) + ".GIF")).string());
    }
}

// Each round's times; the report takes their medians, which the other work
// of a shared machine moves less than the means.
struct Totals {
    std::vector<double> listed, drawn, again, decode;
    std::uint64_t decoded = 0;   // pictures the first drawing of a round decoded
    int rounds = 0;
};

Totals totals;

using bench::elapsed_ms;
using bench::median;

void draw_all(composer::ComposerState& s, platform::Surface& surface)
{
    const platform::Window list = composer::main_list_window(s);
    for (int i = 0; i < composer::line_count(s); ++i) {
        platform::DrawItem item;
        item.item = i;
        item.surface = &surface;
        item.rect = platform::Rect::of(0, 0, surface.width(), platform::list_item_height(list, i));
        composer::draw_list_item(s, item);
    }
}

// The composer's state and its window's mode, made in main.
composer::ComposerState* bench_state = nullptr;

void BM_ListAndDraw(benchmark::State& state)
{
    auto& s = *bench_state;
    auto& p = s.mode;
    platform::Surface surface(400, 52);
    auto decode_only = [] {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& picture : workload().pictures) benchmark::DoNotOptimize(composer::read_thumbnail_picture(picture));
        totals.decode.push_back(elapsed_ms(start));
    };
    for (auto _ : state) {
        // Rounds take turns at decoding alone before and after the drawing,
        // so that both meet the same conditions of the machine.
        const bool decode_first = totals.rounds % 2 == 0;
        if (decode_first) decode_only();

        // Every round starts as a fresh listing does: nothing decoded or drawn yet.
        s.thumbnails.clear();
        s.list_text.clear();
        platform::change_dir(workload().dir.string());
        p.working_dir = workload().dir.string();
        const std::uint64_t decoded_before = s.thumbnails.decode_count();
        auto start = std::chrono::steady_clock::now();
        composer::list_directory(s);
        totals.listed.push_back(elapsed_ms(start));

        start = std::chrono::steady_clock::now();
        draw_all(s, surface);
        totals.drawn.push_back(elapsed_ms(start));
        totals.decoded = s.thumbnails.decode_count() - decoded_before;

        start = std::chrono::steady_clock::now();
        draw_all(s, surface);
        totals.again.push_back(elapsed_ms(start));

        if (!decode_first) decode_only();
        ++totals.rounds;
    }
}
BENCHMARK(BM_ListAndDraw)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    platform::start_headless();
    test_support::HeadlessCard card;
    card.mode.edit_mode = true;
    composer::ComposerState& s = card.composer;
    bench_state = &s;
    make_workload();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double listed = median(totals.listed), drawn = median(totals.drawn), again = median(totals.again),
                 decode = median(totals.decode);
    std::printf("%d cards listed, %d items, %llu pictures decoded by a round's first drawing\n", card_count,
                composer::line_count(s), static_cast<unsigned long long>(totals.decoded));
    std::printf("thumbnails: listed %.2f ms, drawn %.2f ms, drawn again %.2f ms, decode only %.2f ms\n", listed, drawn,
                again, decode);
    std::printf("thumbnails: drawn / decode only %.2f (at most 1.3), drawn again / decode only %.3f (at most 0.1)\n",
                drawn / decode, again / decode);
    fs::remove_all(workload().dir);
    return 0;
}
