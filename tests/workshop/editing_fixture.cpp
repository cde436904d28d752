/*
 * Sets up the state the editing tests share and writes the one-colour GIFs they add. The Workshop
 * is built on commands, and since run() works through it, tests can read a command's effect from
 * commands afterwards.
 */
#include "editing_fixture.h"

#include "media.h"

#include "composer/composer_state.h"

#include <cstdint>

void EditingFixture::SetUp()
{
    WorkshopFixture::SetUp();
    commands = workshop::CommandState{};
    mode.working_dir = dir->path().string();
    w = std::make_unique<workshop::Workshop>(workshop::Workshop{*stage, commands});
}

void EditingFixture::TearDown()
{
    // The Workshop was built on the base fixture's stage, so it goes before the base is torn down.
    w.reset();
    WorkshopFixture::TearDown();
}

std::string EditingFixture::path(const std::string& name) const { return (dir->path() / name).string(); }

void EditingFixture::gif(const std::string& name, int width, int height, platform::Colour colour)
{
    // 8-bit codes of 9 bits: every pixel a code of its own, and a clear code
    // before the table would need 10 bits.
    std::string codes;
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](unsigned code) {
        // At most 7 bits wait between calls, so 9 more fit easily. Low bits leave first: 256 sends
        // a zero byte and keeps one set bit.
        bits |= code << count;
        count += 9;
        while (count >= 8) {
            codes += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        // 250 pixels add 249 table entries, 258 to 506, which stays below 512.
        if (i % 250 == 0) put(256);
        put(0);
    }
    put(257);
    // For 4 by 4 pixels, 18 codes make 162 bits: 20 bytes, and 2 bits that need one more.
    if (count > 0) codes += static_cast<char>(bits & 0xFF);
    std::string table(256 * 3, '\0');
    table[0] = static_cast<char>((colour >> 16) & 0xFF);
    table[1] = static_cast<char>((colour >> 8) & 0xFF);
    table[2] = static_cast<char>(colour & 0xFF);
    media::write_file(name, media::gif_screen(static_cast<unsigned>(width), static_cast<unsigned>(height)) +
                                media::gif_image(0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                                 0x87, table, 8, codes) +
                                std::string(media::gif_trailer));
}

void EditingFixture::show_frame(int n)
{
    workshop::go_to_frame(*stage, n);
}

platform::Colour EditingFixture::pixel(int x, int y)
{
    const platform::Surface s = composed();
    // No picture here has this colour, so a point off the stage fails the comparison.
    if (s.empty() || x >= s.width() || y >= s.height()) return platform::rgb(1, 2, 3);
    return s.at(x, y);
}
