// The web card of a generated card of 100 frames of 640 x 480, each on a
// background GIF of its own, with two actors changing place and pose on
// every frame, against copying the GIF files the card names, once each,
// in the same run. The web card copies every picture's LZW data unchanged,
// so it costs little more than the copy. Ends with
//   web card: X ms, copy of its pictures Y ms, ratio Z
// (medians of alternating rounds, so that both meet the same conditions of
// the machine; Z at most 2).

#include "bench_timing.h"
#include "headless_frame_stage.h"

#include "workshop/web_walk.h"

#include "platform/file.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <gif_lib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr int frame_count = 100;
constexpr int actor_count = 2;
constexpr int rounds = 9;

// A GIF of 256 colours (white last) whose pixels run in bands with a
// little noise, written by giflib; `shade` makes each picture its own.
bool write_gif(const std::string& path, int width, int height, int shade)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return false;
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>((i + shade) & 0xFF),
                                                static_cast<GifByteType>((i * 3 + shade) & 0xFF),
                                                static_cast<GifByteType>((255 - i) & 0xFF)};
    colours[255] = {255, 255, 255};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    GifFreeMapObject(map);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    unsigned noise = static_cast<unsigned>(shade) * 2654435761u + 1;
    for (int y = 0; ok && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(((x / 8 + y / 6 + shade) + ((noise >> 16) & 3)) % 255);
        }
        ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

std::string background(int f) { return "BG" + std::to_string(f) + ".GIF"; }
std::string pose(int actor, int n) { return "A" + std::to_string(actor) + "P" + std::to_string(n) + ".GIF"; }

std::vector<std::string> card_lines()
{
    std::vector<std::string> lines;
    for (int a = 1; a <= actor_count; ++a) {
        const std::string name = "ACT" + std::to_string(a);
        lines.insert(lines.end(), {"", ">actor " + name, "#" + name, ">pause 99", pose(a, 1), pose(a, 2), ">repeat 9999",
                                   ">end " + name});
    }
    lines.insert(lines.end(), {"", ">visual"});
    for (int f = 1; f <= frame_count; ++f) {
        lines.push_back(background(f));
        for (int a = 1; a <= actor_count; ++a) {
            const std::string place = std::to_string(a * 150 + f * 2) + " " + std::to_string(a * 100 + f % 50);
            if (f == 1) lines.push_back(">start " + std::to_string(a) + " ACT" + std::to_string(a) + " at " + place + " 0 0");
            else lines.push_back(">move " + std::to_string(a) + " " + place + " 0 0 10 next");
        }
        lines.push_back(">delay 0.5");
    }
    lines.push_back("");
    return lines;
}

} // namespace

int main()
{
    platform::start_headless();
    platform::set_box_handler(platform::print_box_to_stderr);
    const fs::path work = fs::temp_directory_path() / ("vorlin-bench-web-" + std::to_string(::getpid()));
    fs::create_directories(work / "copy");
    const std::string dir = work.string();

    // The card's pictures, each named once by the copy.
    std::vector<std::string> pictures;
    for (int f = 1; f <= frame_count; ++f) pictures.push_back(background(f));
    for (int a = 1; a <= actor_count; ++a)
        for (int n = 1; n <= 2; ++n) pictures.push_back(pose(a, n));
    bool made = true;
    for (int f = 1; f <= frame_count; ++f) made = made && write_gif(dir + "/" + background(f), 640, 480, f * 7);
    for (int a = 1; a <= actor_count; ++a)
        for (int n = 1; n <= 2; ++n) made = made && write_gif(dir + "/" + pose(a, n), 48, 48, a * 40 + n);
    if (!made) {
        std::fprintf(stderr, "bench_web_card: cannot write the pictures in %s\n", dir.c_str());
        fs::remove_all(work);
        return 1;
    }

    // The walk reads the card's lines, not a main list.
    test_support::HeadlessCard card;
    test_support::HeadlessFrameStage frames(card.composer);
    const std::vector<std::string> lines = card_lines();
    workshop::WebCardRequest request;
    request.output = dir + "/WEB.GIF";
    request.base_dir = dir;
    request.looping = true;

    std::vector<double> web, copy;
    int failures = 0;
    std::uintmax_t web_bytes = 0, copied_bytes = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        failures += workshop::build_web_card(frames.stage, lines, request) != workshop::WebCardResult::built;
        web.push_back(bench::elapsed_ms(start));

        start = Clock::now();
        for (const std::string& name : pictures) failures += !platform::copy_file(dir + "/" + name, dir + "/copy/" + name);
        copy.push_back(bench::elapsed_ms(start));
    }
    web_bytes = fs::file_size(work / "WEB.GIF");
    for (const std::string& name : pictures) copied_bytes += fs::file_size(work / "copy" / name);

    fs::remove_all(work);
    if (failures != 0) {
        std::fprintf(stderr, "bench_web_card: %d builds or copies failed\n", failures);
        return 1;
    }
    const double x = bench::median(web), y = bench::median(copy);
    std::printf("%d frames of 640 x 480, %d actors, %d rounds: web card %ju bytes, pictures %ju bytes\n", frame_count,
                actor_count, rounds, web_bytes, copied_bytes);
    std::printf("web card: %.2f ms, copy of its pictures %.2f ms, ratio %.2f\n", x, y, x / y);
    return 0;
}
