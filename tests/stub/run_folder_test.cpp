// What a player leaves when it is ended from outside: TERM and HUP close it
// as Close does; a folder of a run that was killed outright is removed by
// the next start, and a live run's folder is not. Also the name a
// self-playing card's player runs under.
#include "stub_fixture.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using stubtest::Scratch;

// A card that carries a file (unpacked into the run's folder as it plays)
// and then shows two pictures in turn for as long as it is let.
std::string write_card(const Scratch& s, bool self_playing)
{
    cardtest::make_gif(s.file("A.GIF"), cardtest::one_colour_plan(64, 48, 1));
    cardtest::make_gif(s.file("B.GIF"), cardtest::one_colour_plan(64, 48, 2));
    stubtest::write_file(s.file("NOTE.TXT"), "a note the card unpacks");
    stubtest::write_file(s.file("card.mrw"), "A.GIF\r\nNOTE.TXT\r\n#AGAIN\r\nA.GIF\r\n>delay 0.05\r\nB.GIF\r\n"
                                             ">delay 0.05\r\n>LOOP #AGAIN\r\n");
    std::vector<std::string> args{"--build", s.file("card.mrw"), "--output", s.file("card")};
    if (self_playing) args.push_back("--self-playing");
    const auto built = stubtest::run(VORLIN_PROGRAM, args, s.path(), {});
    EXPECT_EQ(built.status, 0) << built.err;
    return s.file("card");
}

// The run folders in `base` (the runtime folder unless named) whose names
// begin with `prefix`.
std::vector<std::string> run_folders(const Scratch& s, const std::string& prefix, std::string base = {})
{
    if (base.empty()) base = s.runtime();
    std::vector<std::string> found;
    for (const auto& name : stubtest::list_dir(base))
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    return found;
}

// Starts a render of `card` that goes on for minutes of virtual time and
// waits until its folder in `base` holds the unpacked file; returns its
// process id and, in `folder`, the folder's name.
int start_long_render(const Scratch& s, const std::string& card, const std::string& frames, std::string& folder,
                      const std::map<std::string, std::string>& env = {}, std::string base = {})
{
    if (base.empty()) base = s.runtime();
    const auto before = run_folders(s, "vorlin-", base);
    std::map<std::string, std::string> with{{"XDG_RUNTIME_DIR", s.runtime()}};
    for (const auto& [name, value] : env) with[name] = value;
    const int pid = stubtest::start(VORLIN_PROGRAM, {"--render", card, "--frames", frames, "--until", "600"}, s.path(),
                                    with, frames + ".err");
    const bool unpacked = stubtest::wait_for(
        [&] {
            for (const auto& name : run_folders(s, "vorlin-", base)) {
                if (std::find(before.begin(), before.end(), name) != before.end()) continue;
                if (!stubtest::list_dir(base + "/" + name).empty()) {
                    folder = name;
                    return true;
                }
            }
            return false;
        },
        30);
    EXPECT_TRUE(unpacked) << "the render unpacked nothing: " << stubtest::read_file(frames + ".err");
    return pid;
}

TEST(RunFolders, AKilledRendersFolderIsRemovedByTheNextStartALiveOnesIsNot)
{
    Scratch s;
    const std::string card = write_card(s, false);
    std::string killed, live;
    const int killed_pid = start_long_render(s, card, s.file("killed"), killed);
    ::kill(killed_pid, SIGKILL);
    EXPECT_EQ(stubtest::wait_exit(killed_pid), -1);
    ASSERT_FALSE(killed.empty());
    EXPECT_FALSE(stubtest::list_dir(s.runtime() + "/" + killed).empty()) << "a kill leaves the unpacked files";

    // Another run, stopped where it is, still holds its folder.
    const int live_pid = start_long_render(s, card, s.file("live"), live);
    ::kill(live_pid, SIGSTOP);

    const auto next = stubtest::run(VORLIN_PROGRAM, {"--render", card, "--frames", s.file("next"), "--until", "1"},
                                    s.path(), {{"XDG_RUNTIME_DIR", s.runtime()}});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(run_folders(s, "vorlin-"), std::vector<std::string>{live});

    ::kill(live_pid, SIGKILL);
    ::kill(live_pid, SIGCONT);
    stubtest::wait_exit(live_pid);
}

TEST(RunFolders, TermAndHupEndARenderAsCloseDoes)
{
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGHUP");
        Scratch s;
        const std::string card = write_card(s, false);
        std::string folder;
        const std::string frames = s.file("frames");
        const int pid = start_long_render(s, card, frames, folder);
        ::kill(pid, sig);
        EXPECT_EQ(stubtest::wait_exit(pid), 0) << stubtest::read_file(frames + ".err");
        EXPECT_TRUE(run_folders(s, "vorlin-").empty());
        // The frames so far are listed, as when the card is closed.
        const std::string index = stubtest::read_file(frames + "/index.txt");
        EXPECT_NE(index.find("000000.png"), std::string::npos) << index;
    }
}

TEST(RunFolders, ACardsFilesAreUnpackedOnlyWhereNoOtherUserCanChangeThem)
{
    Scratch s;
    const std::string card = write_card(s, false);
    const std::string open = s.file("open");
    ::mkdir(open.c_str(), 0700);
    ::chmod(open.c_str(), 0777);
    const std::string tmp = s.file("tmp");
    ::mkdir(tmp.c_str(), 0700);
    std::string folder;
    const int pid = start_long_render(s, card, s.file("frames"), folder, {{"XDG_RUNTIME_DIR", open}, {"TMPDIR", tmp}},
                                      tmp);
    EXPECT_FALSE(folder.empty()) << "nothing unpacked under TMPDIR";
    EXPECT_TRUE(stubtest::list_dir(open).empty()) << "unpacked where others may rename";
    ::kill(pid, SIGTERM);
    EXPECT_EQ(stubtest::wait_exit(pid), 0);
    EXPECT_TRUE(run_folders(s, "vorlin-", tmp).empty()) << stubtest::list_dir(tmp)[0];
}

// The player a self-playing card started: its process id, from the
// program file each process runs.
int find_player(const Scratch& s)
{
    int found = -1;
    stubtest::wait_for(
        [&] {
            for (const auto& entry : stubtest::list_dir("/proc")) {
                if (entry.find_first_not_of("0123456789") != std::string::npos) continue;
                char target[4096];
                const ssize_t n = ::readlink(("/proc/" + entry + "/exe").c_str(), target, sizeof target - 1);
                if (n <= 0) continue;
                if (std::string(target, static_cast<std::size_t>(n)).rfind(s.runtime() + "/vlpak-", 0) == 0) {
                    found = std::stoi(entry);
                    return true;
                }
            }
            return false;
        },
        30);
    return found;
}

TEST(RunFolders, ASelfPlayingCardsPlayerRunsUnderTheCardsNameAndTermAndHupCloseIt)
{
    // Not installed, the card would end with its notice: a signal asks the
    // user nothing and still ends the run.
    const struct {
        int sig;
        bool installed;
    } cases[] = {{SIGTERM, true}, {SIGHUP, true}, {SIGTERM, false}};
    for (const auto& [sig, installed] : cases) {
        SCOPED_TRACE(std::string(sig == SIGTERM ? "SIGTERM" : "SIGHUP") + (installed ? "" : ", not installed"));
        Scratch s;
        const std::string card = write_card(s, true);
        stubtest::write_file(s.file("win.ini"), installed ? "[Mirawen]\r\nInstalled=yes\r\n" : "");
        const std::map<std::string, std::string> env{{"XDG_RUNTIME_DIR", s.runtime()},
                                                     {"VORLIN_INI", s.file("win.ini")},
                                                     {"VORLIN_WINDIR", s.path()}};
        // The stub ends at once; the player goes on with its stderr.
        ASSERT_EQ(stubtest::wait_exit(stubtest::start(card, {}, s.path(), env, s.file("card.err"))), 0)
            << stubtest::read_file(s.file("card.err"));
        const int player = find_player(s);
        ASSERT_GT(player, 0) << "no player runs";
        // Playing: the player's own folder holds the note it unpacked.
        ASSERT_TRUE(stubtest::wait_for(
            [&] {
                for (const auto& name : run_folders(s, "vorlin-"))
                    if (!stubtest::list_dir(s.runtime() + "/" + name).empty()) return true;
                return false;
            },
            30));
        // Named after the card in the process list, not "~mrw.exe".
        const std::string comm = stubtest::read_file("/proc/" + std::to_string(player) + "/comm");
        EXPECT_EQ(comm, "card\n");
        const std::string cmdline = stubtest::read_file("/proc/" + std::to_string(player) + "/cmdline");
        EXPECT_EQ(cmdline, std::string("card") + '\0' + card + '\0');

        const auto sent = std::chrono::steady_clock::now();
        ::kill(player, sig);
        // It closes, calls the stub back, and the stub removes the player:
        // nothing is left, the player's own folder for the note included.
        EXPECT_TRUE(stubtest::wait_for([&] { return stubtest::list_dir(s.runtime()).empty(); }, 20))
            << stubtest::list_dir(s.runtime()).size() << " entries left";
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count(), 20.0);
    }
}

} // namespace
