// Self-playing cards end to end: vorlin builds one with the vlpak beside it,
// and the card, run, plays through the player-only build and leaves
// nothing behind. Also what the two programs of the stub are made of.
#include "stub_fixture.h"

#include "fixtures.h"

#include "platform/png.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using stubtest::Scratch;

std::string marker() { return std::string(">>MA") + "RK<<" + std::string(1, '\0'); }

// A 40 x 30 picture of one colour (index 1 of its table), then `more` lines.
std::string write_playlist(const Scratch& s, const std::vector<std::string>& more)
{
    cardtest::make_gif(s.file("BACK.GIF"), cardtest::one_colour_plan(40, 30, 1));
    stubtest::write_file(s.file("NOTE.TXT"), "a note the card carries twice");
    std::string text = "BACK.GIF\r\n";
    for (const auto& line : more) text += line + "\r\n";
    stubtest::write_file(s.file("card.mrw"), text);
    return s.file("card.mrw");
}

// The lines `vorlin --info` prints for a card: offset, kind, tag, detail.
std::vector<std::vector<std::string>> info(const std::string& card, const std::string& cwd)
{
    const std::string listing = cwd + "/info.txt";
    const auto r = stubtest::run("/bin/sh", {"-c", std::string("'") + VORLIN_PROGRAM + "' --info '" + card + "' > '" + listing + "'"},
                                 cwd, {});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(stubtest::read_file(listing));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cols(line);
        for (std::string cell; std::getline(cols, cell, '\t');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(SelfPlayingCard, VorlinBuildsItWithVlpakAndTheCardFollowsTheMarker)
{
    Scratch s;
    const std::string playlist = write_playlist(s, {">preload", "NOTE.TXT", ">end", ">text 1 file NOTE.TXT",
                                                    "NOTE.TXT", ">delay 1", ">exit"});
    const auto built = stubtest::run(VORLIN_PROGRAM, {"--build", playlist, "--self-playing", "--output", "card"},
                                     s.path(), {});
    ASSERT_EQ(built.status, 0) << built.err;

    const std::string card = stubtest::read_file(s.file("card"));
    const std::string stub = stubtest::read_file(VLPAK);
    ASSERT_GT(card.size(), stub.size() + 9);
    EXPECT_EQ(card.substr(0, stub.size()), stub);
    EXPECT_EQ(card.substr(stub.size(), 9), marker());
    EXPECT_EQ(card.substr(stub.size() + 9, 6), "GIF89a");
    const std::string mode = stubtest::mode_of(s.file("card"));
    ASSERT_EQ(mode.size(), 3u);
    EXPECT_TRUE((mode[0] - '0') & 1) << "the card's owner cannot run it: " << mode;

    const std::int64_t first = static_cast<std::int64_t>(stub.size() + 9);
    const auto rows = info(s.file("card"), s.path());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::stoll(rows.front()[0]), first);
    int references = 0;
    for (const auto& row : rows) {
        EXPECT_GE(std::stoll(row[0]), first);
        if (row.size() < 4) continue;
        for (const std::string word : {">REPFIL ", "FILE "}) {
            const std::size_t at = row[3].find(word);
            if (at == std::string::npos) continue;
            ++references;
            EXPECT_GE(std::stoll(row[3].substr(at + word.size())), first) << row[3];
        }
    }
    EXPECT_EQ(references, 2);
}

TEST(SelfPlayingCard, RunItPlaysThroughThePlayerOnlyBuildAndLeavesNothing)
{
    Scratch s;
    const std::string playlist = write_playlist(s, {">delay 1", ">exit"});
    ASSERT_EQ(stubtest::run(VORLIN_PROGRAM, {"--build", playlist, "--self-playing", "--output", "card"}, s.path(), {})
                  .status,
              0);
    const std::string frames = s.file("frames");
    const auto before = stubtest::list_dir(s.path());

    // Headless: the player writes the stage's pictures, then calls the card
    // program back with -d, which removes the player and its folder.
    const auto launched = stubtest::run(s.file("card"), {}, s.path(),
                                        {{"XDG_RUNTIME_DIR", s.runtime()}, {"VORLIN_PLAYER_FRAMES", frames}});
    ASSERT_EQ(launched.status, 0) << launched.err;
    ASSERT_TRUE(stubtest::wait_for(
        [&] { return access((frames + "/index.txt").c_str(), F_OK) == 0 && stubtest::list_dir(s.runtime()).empty(); },
        60))
        << "runtime folder still holds: " << (stubtest::list_dir(s.runtime()).empty() ? "" : stubtest::list_dir(s.runtime())[0]);
    const auto picture = platform::read_png(frames + "/000000.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->height(), 30);
    const std::vector<std::uint8_t> table = cardtest::colours(4);
    EXPECT_EQ(picture->at(5, 5), platform::rgb(table[3], table[4], table[5]));
    EXPECT_EQ(stubtest::list_dir(s.path()).size(), before.size() + 1);   // frames/ alone is new

    // In the Qt window (offscreen) the card holds its picture a second,
    // ends by itself and is gone the same way. The player and the -d run
    // share the stub's stderr, so the run is over when both have ended. An
    // installed copy's settings: no end-of-card notice waits for its OK.
    stubtest::write_file(s.file("win.ini"), "[Mirawen]\r\nInstalled=yes\r\n");
    const auto start = std::chrono::steady_clock::now();
    const auto windowed = stubtest::run(s.file("card"), {}, s.path(), {{"XDG_RUNTIME_DIR", s.runtime()},
                                                                      {"VORLIN_INI", s.file("win.ini")},
                                                                      {"VORLIN_WINDIR", s.path()}});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    EXPECT_GE(seconds, 1.0) << "the card did not hold its picture: " << windowed.err;
    EXPECT_TRUE(stubtest::wait_for([&] { return stubtest::list_dir(s.runtime()).empty(); }, 60));
}

TEST(SelfPlayingCard, WithoutVlpakTheBuildCopiesTheRunningProgram)
{
    Scratch s;
    const std::string playlist = write_playlist(s, {">delay 1"});
    const std::string copy = s.file("vorlin");
    stubtest::write_file(copy, stubtest::read_file(VORLIN_PROGRAM), 0755);
    ASSERT_EQ(stubtest::run(copy, {"--build", playlist, "--self-playing", "--output", "card"}, s.path(), {}).status, 0);
    const std::string program = stubtest::read_file(copy);
    const std::string card = stubtest::read_file(s.file("card"));
    EXPECT_EQ(card.substr(0, program.size()), program);
    EXPECT_EQ(card.substr(program.size(), 9 + 6), marker() + "GIF89a");
}

// nm's demangled symbol names of a program.
std::string symbols(const std::string& program, const std::string& cwd)
{
    const std::string listing = cwd + "/symbols.txt";
    const auto r = stubtest::run("/bin/sh", {"-c", "nm -C '" + program + "' > '" + listing + "'"}, cwd, {});
    EXPECT_EQ(r.status, 0) << r.err;
    return stubtest::read_file(listing);
}

std::string needed_libraries(const std::string& program, const std::string& cwd)
{
    const std::string listing = cwd + "/needed.txt";
    const auto r = stubtest::run("/bin/sh", {"-c", "objdump -p '" + program + "' | grep NEEDED > '" + listing + "'"},
                                 cwd, {});
    EXPECT_EQ(r.status, 0) << r.err;
    return stubtest::read_file(listing);
}

TEST(SelfPlayingCard, ThePlayerLeavesOutTheComposerAndTheStubLinksOnlyTheCore)
{
    Scratch s;
    const std::string player = symbols(VORLIN_PLAYER, s.path());
    const std::string vorlin = symbols(VORLIN_PROGRAM, s.path());
    ASSERT_NE(player.find("shell::MAINDLGPROC"), std::string::npos);
    // What the full program holds and the player must not; each word is
    // looked for in vorlin too, so a misspelt one cannot pass unseen.
    for (const std::string word : {"cardfile::build_card(", "cardfile::compile_line(", "cardfile::build_command("}) {
        EXPECT_NE(vorlin.find(word), std::string::npos) << word;
        EXPECT_EQ(player.find(word), std::string::npos) << word;
    }
    // The composer, the frame editor, and the common dialogs (Qt's file
    // and colour dialogs) the player has no use for.
    for (const std::string word : {"composer::", "workshop::", "QFileDialog", "QColorDialog"})
        EXPECT_EQ(player.find(word), std::string::npos) << word;

    const std::string stub_needs = needed_libraries(VLPAK_BARE, s.path());
    EXPECT_NE(stub_needs.find("libc.so"), std::string::npos) << stub_needs;
    for (const std::string library : {"Qt", "SDL", "fluidsynth"})
        EXPECT_EQ(stub_needs.find(library), std::string::npos) << stub_needs;
}

} // namespace
