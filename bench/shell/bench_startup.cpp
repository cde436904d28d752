// Start-up as a user feels it: the time from starting a program to its
// first painted frame, for the composer (`vorlin` with no card), for
// `vorlin card.vln`, and for a bare Qt Widgets program built beside it,
// the floor no Qt program gets under. Each is started as a process of its
// own, 15 times in turn, on the offscreen platform; the medians end in
//   startup: composer X ms, card Y ms, bare Qt Z ms, ratio R
// with R the larger of X and Y over Z.
//
// `bench_startup child [CARD]` is the vorlin side: the program's own start
// (Qt platform, start-up and main window) with a watcher that
// reports the first frame.

#include <gif_lib.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"
#include "platform/message_box.h"
#include "platform/qt_platform.h"
#include "shell/startup.h"

#include "first_paint.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int child(int argc, char** argv)
{
    if (!platform::start_qt(argc, argv)) {
        std::fputs("bench_startup: Qt could not start\n", stderr);
        return 1;
    }
    bench::watch_first_paint();
    return shell::program_entry(argc > 2 ? argv[2] : "");
}

// A 320 x 240 picture of soft bands, drawn here.
void write_picture(const fs::path& path)
{
    int err = 0;
    GifFileType* g = EGifOpenFileName(path.c_str(), false, &err);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                                                static_cast<GifByteType>((i * 5) & 255)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifPutScreenDesc(g, 320, 240, 8, 0, map);
    EGifPutImageDesc(g, 0, 0, 320, 240, false, nullptr);
    std::vector<GifPixelType> row(320);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>((x / 4 + y / 3) & 255);
        EGifPutLine(g, row.data(), 320);
    }
    EGifCloseFile(g, &err);
    GifFreeMapObject(map);
}

bool build_card(const fs::path& dir, const fs::path& card)
{
    write_picture(dir / "BACK.GIF");
    cardfile::PlaylistLines playlist(std::vector<std::string>{"BACK.GIF", ">DELAY 10"});
    cardfile::BuildOptions options;
    options.output = card.string();
    options.base_dir = dir.string();
    options.announce_second_pass = false;
    return cardfile::build_card(playlist, options) == cardfile::BuildResult::built;
}

// Starts `args` and returns the milliseconds from the start to the frame
// it reports; a negative number when it reported none.
double time_to_first_frame(const std::vector<std::string>& args)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const long long start = now_ns();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (text.empty()) return -1;
    return static_cast<double>(std::atoll(text.c_str()) - start) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "child") return child(argc, argv);

    const fs::path dir = fs::temp_directory_path() / ("vorlin-bench-startup-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all, fs::perm_options::replace);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    setenv("VORLIN_INI", (dir / "win.ini").c_str(), 1);
    setenv("VORLIN_WINDIR", dir.c_str(), 1);
    platform::set_box_handler(platform::print_box_to_stderr);
    const fs::path card = dir / "CARD.VLN";
    if (!build_card(dir, card)) {
        std::fputs("bench_startup: the card could not be built\n", stderr);
        return 1;
    }

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string bare = (fs::path(self).parent_path() / "bench_bare_qt").string();
    struct Kind {
        const char* name;
        std::vector<std::string> args;
        std::vector<double> ms;
    };
    std::vector<Kind> kinds = {{"composer", {self, "child"}, {}},
                               {"card", {self, "child", card.string()}, {}},
                               {"bare Qt", {bare}, {}}};
    constexpr int rounds = 15;
    bool failed = false;
    for (int round = 0; round < rounds && !failed; ++round)
        for (Kind& k : kinds) {
            const double ms = time_to_first_frame(k.args);
            if (ms < 0) {
                std::fprintf(stderr, "bench_startup: %s showed no frame\n", k.name);
                failed = true;
                break;
            }
            k.ms.push_back(ms);
        }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (failed) return 1;
    for (const Kind& k : kinds)
        std::printf("%s: median %.1f ms, fastest %.1f ms of %d\n", k.name, median(k.ms),
                    *std::min_element(k.ms.begin(), k.ms.end()), rounds);
    const double composer = median(kinds[0].ms), card_ms = median(kinds[1].ms), floor = median(kinds[2].ms);
    std::printf("startup: composer %.0f ms, card %.0f ms, bare Qt %.0f ms, ratio %.2f\n", composer, card_ms, floor,
                std::max(composer, card_ms) / floor);
    return 0;
}
