// The self-playing overhead (the stub, the player compressed inside it,
// and the player as it runs) and the SZDD compressor on the player build
// against mscompress, in one run. The last lines:
//   self-playing overhead: stub X KB, compressed player Y KB, player Z KB
//   szdd: ours X KB in Y ms, other X KB in Y ms

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/szdd.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const fs::path& p)
{
    // A file that cannot be opened gives an empty vector rather than an error; main relies on this
    // for its check of the player.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& work_dir()
{
    // Built on the first call only, so the random suffix is drawn once and later calls get the
    // same directory.
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("vorlin-bench-stub-" + std::to_string(std::random_device{}()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Read once and kept, so the timed loop in compress_ours measures compression without disk reads.
const std::vector<std::uint8_t>& player() { static const auto p = read_bytes(VLPAK_PLAYER); return p; }

// The benchmark functions leave their output sizes here for main to print; a size stays 0 if its
// benchmark never runs.
std::size_t ours_size = 0;
std::size_t other_size = 0;

void compress_ours(benchmark::State& state)
{
    for (auto _ : state) {
        const auto packed = platform::szdd::compress(player());
        ours_size = packed.size();
        benchmark::DoNotOptimize(packed.data());
    }
}

bool have_mscompress() { return std::system("command -v mscompress >/dev/null 2>&1") == 0; }

void compress_mscompress(benchmark::State& state)
{
    const fs::path in = work_dir() / "player";
    fs::copy_file(VLPAK_PLAYER, in, fs::copy_options::overwrite_existing);
    // The old player_ is removed before each pass so that mscompress starts without an output
    // file. The shell start and this removal count in the measured time.
    const std::string command = "cd '" + work_dir().string() + "' && rm -f player_ && mscompress player >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("mscompress failed");
    }
    other_size = fs::file_size(work_dir() / "player_");
}

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Keyed by the name given at registration, which main uses again for its lookup. The time
        // comes in the benchmark's own unit, so the values are milliseconds only because main
        // registers with kMillisecond. Repeated runs share a name, and the last one stays.
        for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> ms;
};

double kb(std::size_t bytes) { return static_cast<double>(bytes) / 1024.0; }

} // namespace

int main(int argc, char** argv)
{
    if (player().empty()) {
        std::fprintf(stderr, "bench_stub: cannot read %s\n", VLPAK_PLAYER);
        return 1;
    }
    benchmark::RegisterBenchmark("szdd/ours/player", compress_ours)->Unit(benchmark::kMillisecond);
    const bool other = have_mscompress();
    if (other) benchmark::RegisterBenchmark("szdd/mscompress/player", compress_mscompress)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const std::size_t stub = fs::file_size(VLPAK_STUB);
    const std::size_t vlpak = fs::file_size(VLPAK);
    // The compressed player is taken as whatever VLPAK holds beyond the stub's size: 300 KB with a
    // 100 KB stub prints 200 KB.
    std::printf("self-playing overhead: stub %.0f KB, compressed player %.0f KB, player %.0f KB\n", kb(stub),
                kb(vlpak - stub), kb(player().size()));
    if (other)
        std::printf("szdd: ours %.0f KB in %.0f ms, other %.0f KB in %.0f ms\n", kb(ours_size),
                    collector.ms["szdd/ours/player"], kb(other_size), collector.ms["szdd/mscompress/player"]);
    else
        std::printf("szdd: ours %.0f KB in %.0f ms, other: mscompress is not installed\n", kb(ours_size),
                    collector.ms["szdd/ours/player"]);
    // With an error code, a failed removal does not throw and the run still returns 0.
    std::error_code ec;
    fs::remove_all(work_dir(), ec);
    benchmark::Shutdown();
    return 0;
}
