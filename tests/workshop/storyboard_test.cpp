// vorlin --storyboard: every frame of a playlist as a picture, and the index.

#include "shell/storyboard_command.h"

#include "composer_fixture.h"
#include "media.h"

#include "platform/file.h"
#include "platform/headless.h"
#include "platform/png.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// The palette has a single entry and every index is zero, so each pixel takes that one colour.
void solid_bmp(const std::string& path, int width, int height, platform::Colour colour)
{
    // The low byte goes first and a zero fills the fourth place, matching the blue, green, red,
    // reserved order of a BMP palette entry.
    const std::string palette{static_cast<char>(colour & 0xFF), static_cast<char>((colour >> 8) & 0xFF),
                              static_cast<char>((colour >> 16) & 0xFF), '\0'};
    const std::string indices(static_cast<std::size_t>(width * height), '\0');
    media::write_file(path, media::bmp8(width, height, palette, 1, media::bmp8_rows(width, height, indices)));
}

struct Storyboard : ::testing::Test {
    platform::Headless& headless = platform::start_headless();
    ScratchCurrentDir dir{"storyboard"};
    // The playlist and its pictures live in a folder of their own, so the
    // pictures are found from the playlist's folder, not the current one.
    std::string card = (dir.path() / "card").string();
    // Nothing here creates this folder, so a frame or index found in it shows that the command
    // made it.
    std::string out = (dir.path() / "out").string();

    void SetUp() override
    {
        ::setenv("VORLIN_INI", (dir.path() / "win.ini").c_str(), 1);
        std::filesystem::create_directory(card);
        solid_bmp(card + "/BG.BMP", 40, 30, platform::rgb(255, 0, 0));
        solid_bmp(card + "/DOG.BMP", 4, 4, platform::rgb(0, 0, 255));
    }
    void TearDown() override { ::unsetenv("VORLIN_INI"); }

    // Ends every line with CR LF, the last one too, and replaces any earlier CARD.MRW.
    void write_playlist(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        media::write_file(card + "/CARD.MRW", text);
    }
    int run(const std::string& playlist) { return shell::storyboard_command({playlist, "--frames", out}); }
    // A missing index reads as "(none)", which keeps it apart from an index that exists but is
    // empty.
    std::string index() { return platform::read_whole_file(out + "/index.txt").value_or("(none)"); }
};

// Three frames, the actor moving on each; the last frame has no hold line
// and is written as it stands, nothing asked.
TEST_F(Storyboard, WritesEveryFrameAndItsIndex)
{
    write_playlist({"", ">actor DOG", "#DOG", ">pause 99", "DOG.BMP", ">repeat 9999", ">end DOG",
                    "BG.BMP", ">start 1 DOG at 2 2 0 0", ">delay 1",
                    "BG.BMP", ">move 1 12 2 0 0 50", ">delay 2.5 seconds",
                    "BG.BMP", ">move 1 22 12 0 0 50", ""});
    EXPECT_EQ(run(card + "/CARD.MRW"), 0);
    // The second column is the zero-based line of the frame's picture: the first BG.BMP follows
    // seven lines, so it is 7. The third is the hold line, empty for the last frame.
    EXPECT_EQ(index(), "1\t7\t>delay 1\n2\t10\t>delay 2.5 seconds\n3\t13\t\n");
    const platform::Point actor_at[] = {{2, 2}, {12, 2}, {22, 12}};
    for (int f = 0; f < 3; ++f) {
        const auto png = platform::read_png(out + "/frame00" + std::to_string(f + 1) + ".png");
        ASSERT_TRUE(png) << f;
        EXPECT_EQ(png->width(), 40);
        EXPECT_EQ(png->height(), 30);
        // Each frame is sampled at all three places, one pixel inside the 4 by 4 actor. Only its
        // own place may be blue; red at the other two shows that the actor left no copy behind.
        for (int g = 0; g < 3; ++g) {
            const platform::Colour expected = f == g ? platform::rgb(0, 0, 255) : platform::rgb(255, 0, 0);
            EXPECT_EQ(png->at(actor_at[g].x + 1, actor_at[g].y + 1), expected) << "frame " << f + 1 << ", place " << g;
        }
    }
    EXPECT_FALSE(platform::file_exists(out + "/frame004.png"));
}

TEST_F(Storyboard, PlaylistWithoutFramesWritesAnEmptyIndex)
{
    write_playlist({">title \"x\"", ";no pictures", ""});
    EXPECT_EQ(run(card + "/CARD.MRW"), 0);
    // Empty, not "(none)": the index file is still written when there is nothing to list.
    EXPECT_EQ(index(), "");
    EXPECT_FALSE(platform::file_exists(out + "/frame001.png"));
}

TEST_F(Storyboard, UnreadablePlaylistFails)
{
    EXPECT_EQ(run(card + "/NOSUCH.MRW"), 1);
    EXPECT_EQ(run(card), 1);   // a folder is no playlist
    EXPECT_FALSE(platform::file_exists(out + "/index.txt"));
    // CARD.MRW was not written in this test, yet the result is 2 and not 1: the missing --frames
    // is noticed before the playlist is read.
    EXPECT_EQ(shell::storyboard_command({card + "/CARD.MRW"}), 2);
}

} // namespace
