#pragma once
// Scenario tests of the player: pictures written by the test itself, a
// playlist compiled into a card with the card compiler, the card played
// headless on the virtual clock through the render entry, and the frames
// it painted read back with their times.
//
//   TEST_F(ScenarioTest, Example) {
//       write_gif("A.GIF", {solid(20, 10, red), solid(20, 10, blue)});
//       const Rendered r = render(build({"A.GIF", ">DELAY 1.5"}));
//       EXPECT_EQ(r.times(), (std::vector<std::uint32_t>{0, 0}));
//       EXPECT_EQ(r.frame(1).at(0, 0), blue);
//   }

#include "shell/render_command.h"

#include "language/variables.h"

#include "platform/message_box.h"
#include "platform/private_dir.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

using platform::Colour;

inline constexpr Colour red = platform::rgb(255, 0, 0);
inline constexpr Colour green = platform::rgb(0, 255, 0);
inline constexpr Colour blue = platform::rgb(0, 0, 255);
inline constexpr Colour white = platform::rgb(255, 255, 255);
inline constexpr Colour black = platform::rgb(0, 0, 0);
inline constexpr Colour magenta = platform::rgb(255, 0, 255);
inline constexpr Colour yellow = platform::rgb(255, 255, 0);

// One picture: pixels top-down, row by row; its place on the GIF's screen
// and an optional graphic control delay (hundredths) written before it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    int left = 0;
    int top = 0;
    std::optional<int> delay;

    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, Colour c) { pixels[static_cast<std::size_t>(y * width + x)] = c; }
};

Picture solid(int width, int height, Colour colour);
// `inner` filled into the rectangle (x, y, w, h) of a picture of `outer`.
Picture framed(int width, int height, Colour outer, int x, int y, int w, int h, Colour inner);

// A GIF89a file of the pictures (each with its own local colour table; at
// most 256 colours a picture). The logical screen is the first picture's
// size unless given.
void write_gif(const std::string& path, const std::vector<Picture>& pictures, int screen_width = 0,
               int screen_height = 0);
// An 8-bit BMP file (at most 256 colours).
void write_bmp(const std::string& path, const Picture& picture);
// A short 8-bit mono WAV file.
void write_wav(const std::string& path, int samples = 64);

struct Rendered {
    shell::RenderReport report;
    std::string frames_dir;
    // index.txt as written: hundredths and file name per line.
    std::vector<std::uint32_t> index_times;
    std::vector<std::string> index_names;

    std::size_t count() const { return index_names.size(); }
    const std::vector<std::uint32_t>& times() const { return index_times; }
    // Frame i read back from its PNG file (an empty surface when missing).
    platform::Surface frame(std::size_t i) const;
    platform::Surface last() const { return count() ? frame(count() - 1) : platform::Surface{}; }
};

class ScenarioTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string file(const std::string& name) const { return dir.path() + "/" + name; }
    void write_gif(const std::string& name, const std::vector<Picture>& pictures, int w = 0, int h = 0) const
    {
        scenario::write_gif(file(name), pictures, w, h);
    }
    void write_bmp(const std::string& name, const Picture& p) const { scenario::write_bmp(file(name), p); }
    void write_wav(const std::string& name, int samples = 64) const { scenario::write_wav(file(name), samples); }

    // Compiles the playlist lines (file names relative to the scratch
    // directory) into CARD.VLN there; fails the test when the build fails.
    std::string build(const std::vector<std::string>& lines, const std::string& name = "CARD.VLN");

    // Plays `card` headless until it ends, nothing can happen or `until`
    // seconds have passed.
    Rendered render(const std::string& card, double until_seconds = 120,
                    const std::vector<shell::RenderClick>& clicks = {},
                    const std::vector<shell::RenderDrag>& drags = {});

    // "caption: text" of every message box shown so far.
    std::vector<std::string> messages() const { return boxes.lines(); }

    platform::PrivateDir dir = platform::PrivateDir::make("vorlin-scenario-");
    language::VariableTable build_variables;   // the labels and actor names the last build found
    platform::BoxRecorder boxes;
    int renders = 0;
};

} // namespace scenario
