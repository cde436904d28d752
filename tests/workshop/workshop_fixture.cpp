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
    stage.reset();
    player.reset();
    stage_window.reset();
    dir.reset();
    ComposerFixture::TearDown();
}

void WorkshopFixture::picture(const std::string& name, int width, int height, platform::Colour colour)
{
    media::write_file(name, media::bmp8_solid(width, height, platform::red_of(colour), platform::green_of(colour),
                                              platform::blue_of(colour)));
}

platform::Surface WorkshopFixture::composed()
{
    const platform::Size size = player::stage_size(*player);
    platform::Surface surface(size.width, size.height);
    if (!player::compose_stage(*player, surface)) return {};
    return surface;
}

std::vector<std::string> WorkshopFixture::lines() const
{
    std::vector<std::string> all = composer::all_lines(state);
    if (!all.empty()) all.pop_back();
    return all;
}
