// Two measures of the player, each ending with its line:
//
//  - a card of 200 frames of 640 x 480 rendered headless on the virtual
//    clock, every stage paint composed and read as `vorlin --render` reads
//    it but without the PNG encoder (a line before says how long the run
//    takes with the PNG files written), against decoding the same images
//    alone: "render: X ms, decode only: Y ms, ratio Z". A card carries at
//    most 99 files, so its 200 frames are 50 pictures shown four times over;
//    a picture shown again is read from the card and decoded again, so the
//    decode side decodes each of them four times too;
//  - a card of 100 holds of 0.05 s played in the Qt window (offscreen) on
//    the real clock, from the start of play to the card's end:
//    "timing: played X ms, expected 5000 ms, drift Z %".
//
// `bench_player render` or `bench_player timing` runs one of them; both run
// by default, each in a child process of its own, since the headless and
// the Qt platform cannot share one process.

#include <gif_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"
#include "codecs/gif_decoder.h"
#include "codecs/gif_reader.h"
#include "codecs/image_info.h"
#include "shell/render_command.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include "platform/file.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/qt_platform.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

fs::path make_work_dir(const char* what)
{
    const fs::path d = fs::temp_directory_path() /
                       ("vorlin-bench-" + std::string(what) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(d);
    return d;
}

// A picture of 256 colours: soft diagonal bands that drift from frame to
// frame, a bright disc that travels across and a little noise, as the
// frames of a drawn animation look.
void write_frame_gif(const fs::path& path, int width, int height, int frame)
{
    int err = 0;
    GifFileType* g = EGifOpenFileName(path.c_str(), false, &err);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i), static_cast<GifByteType>((i * 3) & 255),
                                                static_cast<GifByteType>(255 - i)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifSetGifVersion(g, true);
    EGifPutScreenDesc(g, width, height, 8, 0, map);
    EGifPutImageDesc(g, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    unsigned noise = static_cast<unsigned>(frame + 1) * 2654435761u;
    const int cx = (frame * 3) % width, cy = height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int dx = x - cx, dy = y - cy;
            int v = (x + y + frame * 2) / 5 + ((noise >> 29) == 0 ? 1 : 0);
            if (dx * dx + dy * dy < 60 * 60) v = 250 + (x & 3);
            row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(v & 255);
        }
        EGifPutLine(g, row.data(), width);
    }
    EGifCloseFile(g, &err);
    GifFreeMapObject(map);
}

bool build(const fs::path& dir, const std::vector<std::string>& lines, const fs::path& card)
{
    cardfile::PlaylistLines playlist(lines);
    cardfile::BuildOptions options;
    options.output = card.string();
    options.base_dir = dir.string();
    options.announce_second_pass = false;
    return cardfile::build_card(playlist, options) == cardfile::BuildResult::built;
}

// Every image of the card decoded once, nothing else; the count decoded.
int decode_images(const std::string& card)
{
    platform::File file = platform::File::open_read(card);
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    if (decoder->read_stream_start(file, *image).result != codecs::StartResult::ready) return 0;
    int decoded = 0;
    for (;;) {
        const auto byte = codecs::read_block_byte(file);
        if (!byte || *byte == codecs::gif_trailer) break;
        if (*byte == codecs::extension_introducer) {
            if (!codecs::read_block_byte(file) || !codecs::skip_sub_blocks(file)) break;
            continue;
        }
        if (*byte != codecs::image_separator) break;
        codecs::ImageDescriptor descriptor;
        if (!codecs::read_image_descriptor(file, descriptor)) break;
        if (!codecs::has_picture(decoder->decode_image(file, descriptor, *image).status)) break;
        ++decoded;
    }
    return decoded;
}

// The floor of a render: the card's images decoded as often as it shows them.
int decode_all(const std::string& card, int rounds)
{
    int decoded = 0;
    for (int round = 0; round < rounds; ++round) decoded += decode_images(card);
    return decoded;
}

int render_bench()
{
    constexpr int pictures = 50, rounds = 4, frames = pictures * rounds, width = 640, height = 480;
    platform::start_headless();
    platform::set_box_handler(platform::print_box_to_stderr);
    // No end-of-card notice when the card ends: nobody is there to close it.
    platform::write_profile_string("Mirawen", "Installed", "1");
    const fs::path dir = make_work_dir("render");
    std::vector<std::string> lines;
    for (int i = 0; i < frames; ++i) {
        const std::string name = "F" + std::to_string(i % pictures) + ".GIF";
        if (i < pictures) write_frame_gif(dir / name, width, height, i);
        lines.push_back(name);
        lines.push_back(">DELAY 0.04");
    }
    const fs::path card = dir / "FRAMES.VLN";
    if (!build(dir, lines, card)) {
        std::fputs("bench_player: the card could not be built\n", stderr);
        return 1;
    }

    // The best of seven runs of each, alternating, so both meet the same
    // state of the machine. The render composes and captures every paint;
    // one more run writes the PNG files too, as `vorlin --render` does.
    double render_ms = 1e300, decode_ms = 1e300;
    std::size_t painted = 0;
    int decoded = 0;
    shell::RenderOptions options;
    options.card = card.string();
    options.frames = (dir / "frames").string();
    for (int run = 0; run < 7; ++run) {
        options.write_pictures = false;
        auto start = Clock::now();
        const shell::RenderReport report = shell::render_card(options);
        render_ms = std::min(render_ms, ms_since(start));
        painted = report.frames.size();
        start = Clock::now();
        decoded = decode_all(card.string(), rounds);
        decode_ms = std::min(decode_ms, ms_since(start));
    }
    options.write_pictures = true;
    auto start = Clock::now();
    const std::size_t written = shell::render_card(options).frames.size();
    const double with_files_ms = ms_since(start);
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::printf("%d images of %d x %d decoded, %zu frames rendered\n", decoded, width, height, painted);
    if (decoded != frames || painted < static_cast<std::size_t>(frames)) {
        std::fputs("bench_player: the card did not render every picture\n", stderr);
        return 1;
    }
    std::printf("with the %zu PNG files written: %.0f ms\n", written, with_files_ms);
    std::printf("render: %.0f ms, decode only: %.0f ms, ratio %.2f\n", render_ms, decode_ms, render_ms / decode_ms);
    return 0;
}

int timing_bench(int argc, char** argv)
{
    constexpr int holds = 100;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = make_work_dir("timing");
    setenv("VORLIN_INI", (dir / "win.ini").c_str(), 1);
    setenv("VORLIN_WINDIR", dir.c_str(), 1);
    if (!platform::start_qt(argc, argv)) {
        std::fputs("bench_player: Qt could not start\n", stderr);
        return 1;
    }
    platform::set_box_handler(platform::print_box_to_stderr);
    // No end-of-card notice when the card ends: nobody is there to close it.
    platform::write_profile_string("Mirawen", "Installed", "1");
    write_frame_gif(dir / "BACK.GIF", 64, 48, 0);
    std::vector<std::string> lines = {"BACK.GIF"};
    for (int i = 0; i < holds; ++i) lines.push_back(">DELAY 0.05");
    lines.push_back(">EXIT");
    const fs::path card = dir / "HOLDS.VLN";
    if (!build(dir, lines, card)) {
        std::fputs("bench_player: the card could not be built\n", stderr);
        return 1;
    }

    // Play starts when the card's thread first runs and ends when the card
    // ends and the program's window closes.
    Clock::time_point started{};
    bool started_once = false;
    shell::window_state().before_play = [&] {
        if (!started_once) {
            started_once = true;
            started = Clock::now();
        }
    };
    shell::program_entry(card.string());
    const double played = started_once ? ms_since(started) : 0;
    platform::stop_qt();
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!started_once) {
        std::fputs("bench_player: the card did not play\n", stderr);
        return 1;
    }
    const double expected = holds * 50.0;
    std::printf("timing: played %.0f ms, expected %.0f ms, drift %.2f %%\n", played, expected,
                (played - expected) / expected * 100);
    return 0;
}

// Runs this program again with one argument and waits for it.
int run_child(const char* self, const char* what)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, what, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "render") return render_bench();
    if (what == "timing") return timing_bench(argc, argv);
    const int render = run_child("/proc/self/exe", "render");
    const int timing = run_child("/proc/self/exe", "timing");
    return render != 0 ? render : timing;
}
