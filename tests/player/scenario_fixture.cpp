#include "scenario_fixture.h"

#include "gif_fixtures.h"

#include "cardfile/build_card.h"
#include "cardfile/file_table.h"
#include "player/actor_table.h"
#include "player/player_state.h"
#include "player/program_state.h"
#include "player/program_tables.h"
#include "shell/hooks.h"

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

void put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The picture's colours as a table and its pixels as indices into it.
struct Indexed {
    std::vector<Colour> table;
    Bytes indices;
};

Indexed index_colours(const Picture& p)
{
    Indexed out;
    std::map<Colour, std::uint8_t> seen;
    for (Colour c : p.pixels) {
        auto it = seen.find(c);
        if (it == seen.end()) {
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
const RunFolder run_folder;

void write_bytes(const std::string& path, const Bytes& b)
{
    ASSERT_TRUE(platform::write_whole_file(path, std::string(b.begin(), b.end()))) << path;
}

} // namespace

Picture solid(int width, int height, Colour colour)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<std::size_t>(width * height), colour);
    return p;
}

Picture framed(int width, int height, Colour outer, int x, int y, int w, int h, Colour inner)
{
    Picture p = solid(width, height, outer);
    for (int j = y; j < y + h && j < height; ++j)
        for (int i = x; i < x + w && i < width; ++i) p.set(i, j, inner);
    return p;
}

void write_gif(const std::string& path, const std::vector<Picture>& pictures, int screen_width, int screen_height)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    put16(b, static_cast<unsigned>(screen_width ? screen_width : pictures.front().width));
    put16(b, static_cast<unsigned>(screen_height ? screen_height : pictures.front().height));
    b.insert(b.end(), {0x70, 0x00, 0x00});   // no global table
    for (const Picture& p : pictures) {
        if (p.delay) {
            b.insert(b.end(), {0x21, 0xF9, 0x04, 0x00});
            put16(b, static_cast<unsigned>(*p.delay));
            b.insert(b.end(), {0x00, 0x00});
        }
        const Indexed ix = index_colours(p);
        b.push_back(0x2C);
        put16(b, static_cast<unsigned>(p.left));
        put16(b, static_cast<unsigned>(p.top));
        put16(b, static_cast<unsigned>(p.width));
        put16(b, static_cast<unsigned>(p.height));
        b.push_back(0x87);   // a local table of 256 entries
        for (std::size_t i = 0; i < 256; ++i) {
            const Colour c = i < ix.table.size() ? ix.table[i] : 0;
            b.insert(b.end(), {static_cast<std::uint8_t>(platform::red_of(c)),
                               static_cast<std::uint8_t>(platform::green_of(c)),
                               static_cast<std::uint8_t>(platform::blue_of(c))});
        }
        b.push_back(8);
        const Bytes data = codecs_test::sub_blocks(codecs_test::lzw_encode(ix.indices, 8));
        b.insert(b.end(), data.begin(), data.end());
    }
    b.push_back(0x3B);
    write_bytes(path, b);
}

void write_bmp(const std::string& path, const Picture& p)
{
    const Indexed ix = index_colours(p);
    const int stride = (p.width + 3) / 4 * 4;
    const std::uint32_t image_bytes = static_cast<std::uint32_t>(stride * p.height);
    Bytes b = {'B', 'M'};
    put32(b, 14 + 40 + 1024 + image_bytes);
    put32(b, 0);
    put32(b, 14 + 40 + 1024);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(p.width));
    put32(b, static_cast<std::uint32_t>(p.height));
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, image_bytes);
    put32(b, 0);
    put32(b, 0);
    put32(b, 256);
    put32(b, 0);
    for (std::size_t i = 0; i < 256; ++i) {
        const Colour c = i < ix.table.size() ? ix.table[i] : 0;
        b.insert(b.end(), {static_cast<std::uint8_t>(platform::blue_of(c)), static_cast<std::uint8_t>(platform::green_of(c)),
                           static_cast<std::uint8_t>(platform::red_of(c)), 0});
    }
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) b.push_back(ix.indices[static_cast<std::size_t>(y * p.width + x)]);
        for (int x = p.width; x < stride; ++x) b.push_back(0);
    }
    write_bytes(path, b);
}

void write_wav(const std::string& path, int samples)
{
    Bytes b = {'R', 'I', 'F', 'F'};
    put32(b, static_cast<std::uint32_t>(36 + samples));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);       // PCM
    put16(b, 1);       // mono
    put32(b, 11025);
    put32(b, 11025);
    put16(b, 1);
    put16(b, 8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<std::uint32_t>(samples));
    for (int i = 0; i < samples; ++i) b.push_back(static_cast<std::uint8_t>(128 + ((i / 8) % 2 ? 40 : -40)));
    write_bytes(path, b);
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
    player::program() = player::ProgramState{};
    player::close_card_file(true);
    player::reset_program_tables();
    shell::hooks() = shell::default_hooks();
}

void ScenarioTest::TearDown()
{
    RunFolder::use(run_folder.dir.path());
    player::close_card_file(true);
    player::reset_program_tables();
    player::program() = player::ProgramState{};
    shell::hooks() = shell::default_hooks();
    player::player_state().files.set_directory("");
}

std::string ScenarioTest::build(const std::vector<std::string>& lines, const std::string& name)
{
    cardfile::PlaylistLines playlist(lines);
    cardfile::BuildOptions options;
    options.output = file(name);
    options.base_dir = dir.path();
    options.announce_second_pass = false;
    const cardfile::BuildResult result = cardfile::build_card(playlist, options);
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
    options.until_hundredths = static_cast<std::uint32_t>(until_seconds * 100 + 0.5);
    options.clicks = clicks;
    options.drags = drags;
    r.report = shell::render_card(options);
    const auto index = platform::read_whole_file(r.frames_dir + "/index.txt");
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
