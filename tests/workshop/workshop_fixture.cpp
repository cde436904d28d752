/*
 * Builds a frame editor over a fresh player for each test and takes it down afterwards. Tests draw
 * solid pictures to files, act through the stage, then check the composed pixels or the list
 * lines. The helpers need SetUp to have run, since they use its player and folder.
 */
#include "workshop_fixture.h"

#include "media.h"

#include "player/stage.h"

#include "composer/main_list.h"

#include <stdlib.h>

void WorkshopFixture::SetUp()
{
    ComposerFixture::SetUp();
    dir = std::make_unique<ScratchCurrentDir>("workshop");
    // Settings of the test's own, gone with its folder.
    ::setenv("VORLIN_INI", (dir->path() / "win.ini").c_str(), 1);
    stage_window = std::make_unique<test_support::TestStage>(window);
    stage_window->frame_editor = true;
    player = std::make_unique<player::Player>(*stage_window);
    editor = workshop::FrameEditor{};
    stage = std::make_unique<workshop::FrameStage>(workshop::FrameStage{editor, state, *player});
    stage->ask_missing_hold = true;
}

void WorkshopFixture::TearDown()
{
    ::unsetenv("VORLIN_INI");
    // Reverse of SetUp, so each object goes before those it was built from.
    stage.reset();
    player.reset();
    stage_window.reset();
    dir.reset();
    ComposerFixture::TearDown();
}

void WorkshopFixture::picture(const std::string& name, int width, int height, platform::Colour colour)
{
    // One four-byte entry, low byte first: 0x123456 gives 56 34 12 00.
    std::string palette;
    palette += static_cast<char>(colour & 0xFF);
    palette += static_cast<char>((colour >> 8) & 0xFF);
    palette += static_cast<char>((colour >> 16) & 0xFF);
    palette += '\0';
    // Every pixel is index 0, the palette's sole entry.
    const std::string indices(static_cast<std::size_t>(width * height), '\0');
    media::write_file(name, media::bmp8(width, height, palette, 1, media::bmp8_rows(width, height, indices)));
}

platform::Surface WorkshopFixture::composed()
{
    const platform::Size size = player::stage_size(*player);
    platform::Surface surface(size.width, size.height);
    // A failed compose yields a default surface, not a partly drawn one.
    if (!player::compose_stage(*player, surface)) return {};
    return surface;
}

std::vector<std::string> WorkshopFixture::lines() const
{
    std::vector<std::string> all = composer::all_lines(state);
    // Calling pop_back on an empty vector is undefined.
    if (!all.empty()) all.pop_back();
    return all;
}
