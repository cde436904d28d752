/*
 * Turns a test's small pictures and sounds into files, compiles them into a card, plays it and
 * reads the painted frames back. A test writes its media to its own folder, gives build() the
 * playlist lines naming them, and passes the returned path to render(), whose result loads PNG
 * frames on demand. The player, the window mode and two environment variables are shared by the
 * whole process, so SetUp() and TearDown() both reset them.
 */
#include "scenario_fixture.h"

#include "gif_fixtures.h"
#include "media.h"

#include "cardfile/build_card.h"
#include "cardfile/file_table.h"
#include "player/player.h"
#include "shell/main_window.h"

#include "program_tables_fixture.h"

#include "platform/file.h"
#include "platform/headless.h"
#include "platform/png.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace scenario {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The picture's colours as a table and its pixels as indices into it.
struct Indexed {
    std::vector<Colour> table;
    Bytes indices;
};

// Colours get indices in the order they first appear: red, blue, red gives the table {red, blue}
// and the indices 0, 1, 0.
Indexed index_colours(const Picture& p)
{
    Indexed out;
    std::map<Colour, std::uint8_t> seen;
    for (Colour c : p.pixels) {
        auto it = seen.find(c);
        if (it == seen.end()) {
            // Checked before the cast below: a 257th colour would get index 256, which wraps to 0
            // in a byte and shows as the first colour.
            if (out.table.size() >= 256) throw std::runtime_error("more than 256 colours in a test picture");
            it = seen.emplace(c, static_cast<std::uint8_t>(out.table.size())).first;
            out.table.push_back(c);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

// Every player test keeps the settings file and the Windows directory (where
// a full reset writes the silent sound) out of the user's home: a folder of
// this run holds them, and each scenario test gets one of its own.
struct RunFolder {
    platform::PrivateDir dir = platform::PrivateDir::make("vorlin-player-tests-");
    RunFolder() { use(dir.path()); }
    static void use(const std::string& folder)
    {
        ::setenv("VORLIN_INI", (folder + "/win.ini").c_str(), 1);
        ::setenv("VORLIN_WINDIR", folder.c_str(), 1);
    }
};
// Constructed during static initialisation, so tests that don't use ScenarioTest find the
// variables set too.
const RunFolder run_folder;

} // namespace

Picture solid(int width, int height, Colour colour)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width * height), colour);
    return p;
}

// Clips at the right and bottom edges only, so x and y must not be negative. In a picture 10 wide,
// x = 8 with w = 5 fills columns 8 and 9.
Picture framed(int width, int height, Colour outer, int x, int y, int w, int h, Colour inner)
{
    Picture p = solid(width, height, outer);
    for (int j = y; j < y + h && j < height; ++j)
        for (int i = x; i < x + w && i < width; ++i) p.set(i, j, inner);
    return p;
}

void write_gif(const std::string& path, const std::vector<Picture>& pictures, int screen_width, int screen_height)
{
    // A size of 0 takes the first picture's, so the list may be empty only when both sizes are
    // given.
    std::string b = media::gif_screen(static_cast<unsigned>(screen_width ? screen_width : pictures.front().width),
                                      static_cast<unsigned>(screen_height ? screen_height : pictures.front().height));
    for (const Picture& p : pictures) {
        if (p.delay) b += media::gif_delay(static_cast<unsigned>(*p.delay));
        const Indexed ix = index_colours(p);
        std::string table;   // a local table of 256 entries
        for (std::size_t i = 0; i < 256; ++i) {
            const Colour c = i < ix.table.size() ? ix.table[i] : 0;
            table += {static_cast<char>(platform::red_of(c)), static_cast<char>(platform::green_of(c)),
                      static_cast<char>(platform::blue_of(c))};
        }
        // Code size 8 goes with a 256-entry table, which is why the table is filled up with zeros
        // even for two colours.
        const Bytes codes = codecs_test::lzw_encode(ix.indices, 8);
        b += media::gif_image(static_cast<unsigned>(p.left), static_cast<unsigned>(p.top), static_cast<unsigned>(p.width),
                              static_cast<unsigned>(p.height), 0x87, table, 8, std::string(codes.begin(), codes.end()));
    }
    b += media::gif_trailer;
    media::write_file(path, b);
}

void write_bmp(const std::string& path, const Picture& p)
{
    const Indexed ix = index_colours(p);
    std::string palette;
    for (std::size_t i = 0; i < 256; ++i) {
        const Colour c = i < ix.table.size() ? ix.table[i] : 0;
        palette += {static_cast<char>(platform::blue_of(c)), static_cast<char>(platform::green_of(c)),
                    static_cast<char>(platform::red_of(c)), '\0'};
    }
    const std::string indices(ix.indices.begin(), ix.indices.end());
    media::write_file(path, media::bmp8(p.width, p.height, palette, 256, media::bmp8_rows(p.width, p.height, indices)));
}

void write_wav(const std::string& path, int samples)
{
    std::string data;   // 8-bit mono at 11025 Hz: a square wave
    // Eight samples at 88, then eight at 168, around the 8-bit silence of 128: a period of 16
    // samples, about 689 Hz.
    for (int i = 0; i < samples; ++i) data += static_cast<char>(128 + ((i / 8) % 2 ? 40 : -40));
    media::write_file(path, media::wav({.channels = 1, .rate = 11025, .bits = 8}, data));
}

platform::Surface Rendered::frame(std::size_t i) const
{
    if (i >= index_names.size()) return {};
    return platform::read_png(frames_dir + "/" + index_names[i]).value_or(platform::Surface{});
}

void ScenarioTest::SetUp()
{
    ASSERT_TRUE(dir.is_made());
    RunFolder::use(dir.path());
    auto& headless = platform::start_headless();
    // Ten in the morning: no midnight inside a test.
    headless.set_time_of_day(10 * 60 * 60 * 100);
    // Drops what an earlier test left. The card file is closed while the player state holding it
    // is still in place, before start_over().
    shell::window_state().mode = composer::WindowMode{};
    player::close_card_file(shell::current_player().state, true);
    shell::player_slot().start_over();
}

void ScenarioTest::TearDown()
{
    // The fixture owns the scratch folder and is destroyed after this, so the variables must stop
    // pointing there.
    RunFolder::use(run_folder.dir.path());
    player::close_card_file(shell::current_player().state, true);
    shell::player_slot().start_over();
    shell::window_state().mode = composer::WindowMode{};
}

std::string ScenarioTest::build(const std::vector<std::string>& lines, const std::string& name)
{
    cardfile::PlaylistLines playlist(lines);
    cardfile::BuildOptions options;
    options.output = file(name);
    options.base_dir = dir.path();
    options.announce_second_pass = false;
    cardfile::CardBuild card_build;
    const cardfile::BuildResult result = card_build.run(playlist, options);
    build_variables = card_build.state().variables;
    // Not fatal: the path is returned even after a failed build, and the test goes on, already
    // marked as failed.
    EXPECT_EQ(result, cardfile::BuildResult::built) << testing::PrintToString(messages());
    return options.output;
}

Rendered ScenarioTest::render(const std::string& card, double until_seconds,
                              const std::vector<shell::RenderClick>& clicks,
                              const std::vector<shell::RenderDrag>& drags)
{
    Rendered r;
    r.frames_dir = file("frames" + std::to_string(renders++));
    shell::RenderOptions options;
    options.card = card;
    options.frames = r.frames_dir;
    // Adding 0.5 rounds to the nearest hundredth: 1.15 * 100 comes out just under 115 and would be
    // cut to 114.
    options.until_hundredths = static_cast<std::uint32_t>(until_seconds * 100 + 0.5);
    options.clicks = clicks;
    options.drags = drags;
    r.report = shell::render_card(options);
    const auto index = platform::read_whole_file(r.frames_dir + "/index.txt");
    // Without an index both lists stay empty and count() is 0. Reading stops at the first entry
    // that isn't a number and a name, so the lists keep equal lengths.
    if (index) {
        std::istringstream lines(*index);
        std::uint32_t t = 0;
        std::string name;
        while (lines >> t >> name) {
            r.index_times.push_back(t);
            r.index_names.push_back(name);
        }
    }
    return r;
}

} // namespace scenario
