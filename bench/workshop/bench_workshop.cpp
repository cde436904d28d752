// Stepping frame by frame through a generated card of 100 frames of
// 640 x 480 with five actors, each changing its pose and place on every
// frame, on the headless platform: how long ">>" takes to reach frame 2
// (from frame 1) and frame 100 (from frame 99), against decoding one
// background as the frame editor places it. Every frame change replays the
// list from the top, so the step to frame 100 replays about fifty times
// the lines the step to frame 2 does; both decode one new background and
// the actors' new poses. Ends with
//   frames: step to frame 2 X ms, step to frame 100 Y ms, decode of one background Z ms
// (medians of alternating rounds, so that all three meet the same
// conditions of the machine).

#include "bench_timing.h"
#include "headless_frame_stage.h"
#include "media.h"

#include "workshop/frame_editor.h"
#include "workshop/frame_walk.h"

#include "composer/main_list.h"

#include "player/player.h"
#include "player/stage.h"

#include "platform/file.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/paths.h"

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
constexpr int actor_count = 5;
constexpr int background_count = 10;
constexpr int rounds = 15;

// An 8-bit BMP whose pixels run through its 256 colours, a shade per picture.
std::string bmp(int width, int height, int shade)
{
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += media::bmp_colour(255 - i, i * 3 + shade, i + shade);
    const int stride = (width + 3) / 4 * 4;
    std::string rows;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x) rows += static_cast<char>((x + y * 7 + shade) & 0xFF);
    return media::bmp8(width, height, palette, 256, rows);
}

std::vector<std::string> card_lines()
{
    std::vector<std::string> lines;
    for (int a = 1; a <= actor_count; ++a) {
        const std::string name = "ACT" + std::to_string(a);
        lines.insert(lines.end(), {"", ">actor " + name, "#" + name, ">pause 99"});
        for (int pose = 1; pose <= 3; ++pose) lines.push_back(name + "P" + std::to_string(pose) + ".BMP");
        lines.insert(lines.end(), {">repeat 9999", ">end " + name});
    }
    for (int f = 1; f <= frame_count; ++f) {
        lines.push_back("BG" + std::to_string((f - 1) % background_count) + ".BMP");
        for (int a = 1; a <= actor_count; ++a) {
            const std::string place = std::to_string(a * 90 + f) + " " + std::to_string(a * 60 + f % 40);
            if (f == 1)
                lines.push_back(">start " + std::to_string(a) + " ACT" + std::to_string(a) + " at " + place + " 0 0");
            else
                lines.push_back(">move " + std::to_string(a) + " " + place + " 0 0 50 next");
        }
        lines.push_back(">delay 1");
    }
    lines.push_back("");
    return lines;
}

} // namespace

int main()
{
    platform::start_headless();
    platform::set_box_handler(platform::print_box_to_stderr);
    const fs::path work = fs::temp_directory_path() / ("vorlin-bench-frames-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string old_dir = platform::current_dir();
    platform::change_dir(work.string());
    ::setenv("VORLIN_INI", (work / "win.ini").c_str(), 1);
    for (int b = 0; b < background_count; ++b) platform::write_whole_file("BG" + std::to_string(b) + ".BMP", bmp(640, 480, b * 25));
    for (int a = 1; a <= actor_count; ++a)
        for (int pose = 1; pose <= 3; ++pose)
            platform::write_whole_file("ACT" + std::to_string(a) + "P" + std::to_string(pose) + ".BMP", bmp(48, 48, a * 40 + pose));

    test_support::HeadlessCard card;
    composer::load_lines(card.composer, card_lines());
    test_support::HeadlessFrameStage frames(card.composer);
    workshop::FrameEditor& editor = frames.editor;
    workshop::FrameStage& stage = frames.stage;
    player::Player& player = frames.player;

    std::vector<double> to_2, to_100, decode;
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        workshop::go_to_frame(stage, 1);
        auto start = Clock::now();
        editor.current_frame = workshop::walk_frames(stage, editor.current_frame, workshop::WalkMode::step);
        to_2.push_back(bench::elapsed_ms(start));
        failures += editor.frame_number != 2;

        workshop::go_to_frame(stage, frame_count - 1);
        start = Clock::now();
        editor.current_frame = workshop::walk_frames(stage, editor.current_frame, workshop::WalkMode::step);
        to_100.push_back(bench::elapsed_ms(start));
        failures += editor.frame_number != frame_count;

        // The same player's background slot, as a frame shows it (the next
        // round's go_to_frame puts the stage right again).
        start = Clock::now();
        player::place_actor_file(player, 0, "BG" + std::to_string(r % background_count) + ".BMP", 0, 0, 0, 0);
        decode.push_back(bench::elapsed_ms(start));
        failures += !player.actors.slot[0].shows_picture();
    }

    platform::change_dir(old_dir);
    fs::remove_all(work);
    if (failures != 0) {
        std::fprintf(stderr, "bench_workshop: %d steps did not reach their frame\n", failures);
        return 1;
    }
    const double x = bench::median(to_2), y = bench::median(to_100), z = bench::median(decode);
    std::printf("%d frames of 640 x 480, %d actors, %d rounds\n", frame_count, actor_count, rounds);
    std::printf("frames: step to frame 2 %.2f ms, step to frame 100 %.2f ms, decode of one background %.2f ms\n", x, y, z);
    std::printf("frames: step to frame 100 / step to frame 2 %.2f (at most 1.5), step to frame 2 / decode %.2f (at most 3)\n",
                y / x, x / z);
    return 0;
}
