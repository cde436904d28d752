// vlpak with a fake player: where the player is unpacked, how it is
// started, what "-d" removes, and what a broken stub does.
#include "stub_fixture.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include <sstream>
#include <string>
#include <vector>

namespace {

using stubtest::Scratch;

// Lines of a fake player's log.
struct Started {
    std::vector<std::string> args;
    std::string self, cwd, unpacked_dir, file_mode, dir_mode;
};

Started read_log(const std::string& log)
{
    std::istringstream in(stubtest::read_file(log));
    Started s;
    std::string line;
    std::getline(in, line);
    const int count = std::stoi(line);
    for (int i = 0; i < count && std::getline(in, line); ++i) s.args.push_back(line);
    std::getline(in, s.self);
    std::getline(in, s.cwd);
    std::getline(in, s.unpacked_dir);
    std::getline(in, s.file_mode);
    std::getline(in, s.dir_mode);
    return s;
}

// A card program: the stub with the fake player packed behind it, and
// `after` appended (a marker and a card, say).
std::string make_card(const Scratch& s, const std::string& name, bool call_back, const std::string& after = {})
{
    const std::string player = s.file(name + ".player");
    stubtest::write_file(player, stubtest::fake_player(s.file(name + ".log"), call_back), 0755);
    const std::string card = s.file(name);
    const auto packed = stubtest::run(VLPAK_PACK, {VLPAK_STUB, player, card}, s.path(), {});
    EXPECT_EQ(packed.status, 0) << packed.err;
    if (!after.empty()) stubtest::write_file(card, stubtest::read_file(card) + after, 0755);
    return card;
}

std::map<std::string, std::string> env_of(const Scratch& s, const std::string& unpacked = {})
{
    std::map<std::string, std::string> env{{"XDG_RUNTIME_DIR", s.runtime()}};
    if (!unpacked.empty()) env["VORLIN_UNPACKED_PLAYER"] = unpacked;
    return env;
}

bool appears(const std::string& path)
{
    return stubtest::wait_for([&] { return ::access(path.c_str(), F_OK) == 0; }, 20);
}

bool appears_soon(const std::string& path)
{
    return stubtest::wait_for([&] { return ::access(path.c_str(), F_OK) == 0; }, 0.5);
}

std::string dir_of(const std::string& path) { return path.substr(0, path.rfind('/')); }

TEST(Stub, LaunchUnpacksThePlayerPrivatelyAndStartsItOnTheCardProgram)
{
    // A marker and a card after the player change nothing the stub unpacks.
    const std::string marker_and_card = std::string(">>MA") + "RK<<" + std::string(1, '\0') + "GIF89a...;";
    for (const std::string& after : {std::string(), marker_and_card}) {
        SCOPED_TRACE(after.empty() ? "stub alone" : "with a marker and a card");
        Scratch s;
        const std::string card = make_card(s, "card", false, after);
        // The user's folder is read-only and stays as it was.
        const std::string here = s.file("here");
        ::mkdir(here.c_str(), 0555);
        const auto before = stubtest::list_dir(here);

        const auto launched = stubtest::run(card, {}, here, env_of(s));
        ASSERT_EQ(launched.status, 0) << launched.err;
        ASSERT_TRUE(appears(s.file("card.log"))) << "the player was not started";
        const Started started = read_log(s.file("card.log"));

        EXPECT_EQ(started.args, std::vector<std::string>{card});
        EXPECT_EQ(started.cwd, here);
        EXPECT_EQ(stubtest::list_dir(here), before);
        // The player: ~mrw.exe alone in a new folder of the runtime folder,
        // both open to the user alone.
        const std::string dir = dir_of(started.self);
        EXPECT_EQ(dir_of(dir), s.runtime());
        EXPECT_EQ(dir.substr(dir.rfind('/') + 1, 6), "vlpak-");
        EXPECT_EQ(started.self, dir + "/~mrw.exe");
        EXPECT_EQ(started.unpacked_dir, dir);
        EXPECT_EQ(started.file_mode, "700");
        EXPECT_EQ(started.dir_mode, "700");
        EXPECT_EQ(stubtest::read_file(s.file("card.log.copy")), stubtest::read_file(s.file("card.player")));
        EXPECT_EQ(stubtest::list_dir(dir), std::vector<std::string>{"~mrw.exe"});

        // The player's call back removes the file and its folder.
        const auto deleted = stubtest::run(card, {"-d"}, here, env_of(s, dir));
        EXPECT_EQ(deleted.status, 0) << deleted.err;
        EXPECT_TRUE(stubtest::list_dir(s.runtime()).empty());
        EXPECT_EQ(stubtest::list_dir(here), before);
    }
}

std::uint64_t le64(const std::string& bytes, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The build wrote the player's place into the stub's reserved field: right
// after the stub, as long as the rest of vlpak, which is an SZDD file.
TEST(Stub, VlpakNamesWhereItsPlayerSits)
{
    const std::string stub = stubtest::read_file(VLPAK_STUB);
    const std::string vlpak = stubtest::read_file(VLPAK);
    const std::string tag = "vlpak player at:";
    const std::size_t at = vlpak.find(tag);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(vlpak.find(tag, at + 1), std::string::npos);
    EXPECT_EQ(le64(stub, at + 16), 0u);   // the stub as linked: nothing there yet
    EXPECT_EQ(le64(vlpak, at + 16), stub.size());
    EXPECT_EQ(le64(vlpak, at + 24), vlpak.size() - stub.size());
    // And the digest of the compressed player (64-bit FNV-1a).
    std::uint64_t fnv = 0xcbf29ce484222325u;
    for (std::size_t i = stub.size(); i < vlpak.size(); ++i) fnv = (fnv ^ static_cast<unsigned char>(vlpak[i])) * 0x100000001b3u;
    EXPECT_EQ(le64(vlpak, at + 32), fnv);
    EXPECT_EQ(vlpak.substr(stub.size(), 8), std::string("SZDD\x88\xF0\x27\x33", 8));
}

TEST(Stub, DeleteModeIsTheWholeCommandLineDInAnyLetterCase)
{
    const struct {
        std::vector<std::string> args;
        bool deletes;
    } cases[] = {
        {{"-d"}, true}, {{"-D"}, true}, {{"-d", "extra"}, false}, {{"-dx"}, false}, {{"d"}, false}, {{}, false},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const auto& a : c.args) words += "[" + a + "]";
        SCOPED_TRACE(words);
        Scratch s;
        const std::string card = make_card(s, "card", false);
        ASSERT_EQ(stubtest::run(card, {}, s.path(), env_of(s)).status, 0);
        ASSERT_TRUE(appears(s.file("card.log")));
        const std::string dir = dir_of(read_log(s.file("card.log")).self);
        ::unlink(s.file("card.log").c_str());

        EXPECT_EQ(stubtest::run(card, c.args, s.path(), env_of(s, dir)).status, 0);
        if (c.deletes) {
            EXPECT_TRUE(stubtest::list_dir(s.runtime()).empty());
        } else {
            // Launch mode again: a second player, started on the card, in a
            // folder of its own (the first player has ended without calling
            // back, so its folder went with this launch).
            ASSERT_TRUE(appears(s.file("card.log")));
            const Started second = read_log(s.file("card.log"));
            EXPECT_EQ(second.args, std::vector<std::string>{card});
            EXPECT_NE(dir_of(second.self), dir);
            EXPECT_EQ(stubtest::list_dir(s.runtime()).size(), 1u);
        }
    }
}

TEST(Stub, CardsRunOneAfterTheOtherEachLeaveNothingBehind)
{
    Scratch s;
    const std::string first = make_card(s, "first", true);
    const std::string second = make_card(s, "second", true);
    for (const std::string& card : {first, second, first}) {
        ::unlink((card + ".log").c_str());
        ASSERT_EQ(stubtest::run(card, {}, s.path(), env_of(s)).status, 0);
        ASSERT_TRUE(appears(card + ".log"));
        EXPECT_EQ(read_log(card + ".log").args, std::vector<std::string>{card});
        EXPECT_TRUE(stubtest::list_dir(s.runtime()).empty()) << card;
    }
}

TEST(Stub, ALaunchRemovesFoldersLeftByPlayersThatNeverCalledBack)
{
    Scratch s;
    const std::string card = make_card(s, "card", true);
    const auto folder = [&](const std::string& name, mode_t mode) {
        const std::string dir = s.runtime() + "/" + name;
        ::mkdir(dir.c_str(), 0700);
        stubtest::write_file(dir + "/~mrw.exe", "player", 0700);
        ::chmod(dir.c_str(), mode);
        return dir;
    };
    folder("vlpak-crash1", 0700);                       // left by a crashed player
    const std::string held = folder("vlpak-runs01", 0700);
    folder("vlpak-young1", 0700);                       // made a moment ago: no one holds it
    folder("vlpak-open01", 0755);                       // not a folder a launch makes
    folder("vlpak-toolong", 0700);                      // nor is this name
    // A player still running holds its folder, however old it is.
    const timespec an_hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, held.c_str(), an_hour_ago, 0);
    const int hold = ::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(hold, 0);
    ASSERT_EQ(::flock(hold, LOCK_SH), 0);

    ::unlink((card + ".log").c_str());
    ASSERT_EQ(stubtest::run(card, {}, s.path(), env_of(s)).status, 0);
    ASSERT_TRUE(appears(card + ".log"));
    // The new player's own folder goes with its "-d" run.
    const std::vector<std::string> kept{"vlpak-open01", "vlpak-runs01", "vlpak-toolong"};
    EXPECT_TRUE(stubtest::wait_for([&] { return stubtest::list_dir(s.runtime()) == kept; }, 20));
    EXPECT_EQ(stubtest::list_dir(s.runtime()), kept);
    EXPECT_EQ(stubtest::read_file(held + "/~mrw.exe"), "player");
    ::close(hold);
}

TEST(Stub, DeleteModeLeavesAloneWhatNoLaunchMade)
{
    Scratch s;
    const std::string card = make_card(s, "card", false);
    const std::string open_dir = s.runtime() + "/vlpak-abcdef";    // open to others
    ::mkdir(open_dir.c_str(), 0755);
    ::chmod(open_dir.c_str(), 0755);
    const std::string elsewhere = s.file("vlpak-ghijkl");            // not in the runtime folder
    ::mkdir(elsewhere.c_str(), 0700);
    const std::string link = s.runtime() + "/vlpak-mnopqr";          // a link to a folder
    ::symlink(elsewhere.c_str(), link.c_str());
    const std::string other_name = s.runtime() + "/other-abcdef";
    ::mkdir(other_name.c_str(), 0700);
    // A name of the right length that climbs out of its place.
    const std::string climbing = s.runtime() + "/vlpak-/../ab";
    ::mkdir((s.runtime() + "/vlpak-").c_str(), 0700);
    ::mkdir((s.runtime() + "/ab").c_str(), 0700);
    for (const std::string& dir : {open_dir, elsewhere, link, other_name, climbing}) {
        SCOPED_TRACE(dir);
        const std::string real = dir == link ? elsewhere : dir == climbing ? s.runtime() + "/ab" : dir;
        stubtest::write_file(real + "/~mrw.exe", "keep", 0700);
        EXPECT_EQ(stubtest::run(card, {"-d"}, s.path(), env_of(s, dir)).status, 0);
        EXPECT_EQ(stubtest::read_file(real + "/~mrw.exe"), "keep");
    }
}

// Another user, as fast as it can, renames every fresh "vlpak-" folder of
// `shared` away and puts a link to a folder of its own in its place.
class Racer {
public:
    Racer(const std::string& shared, const std::string& theirs)
    {
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
        for (int n = 0;; ++n) {
            DIR* d = ::opendir(shared.c_str());
            if (!d) continue;
            while (const dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                if (name.rfind("vlpak-", 0) != 0 || e->d_type == DT_LNK) continue;
                const std::string at = shared + "/" + name;
                if (::rename(at.c_str(), (shared + "/.gone-" + name + std::to_string(n)).c_str()) == 0)
                    ::symlink(theirs.c_str(), at.c_str());
            }
            ::closedir(d);
        }
    }
    ~Racer()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Racer(const Racer&) = delete;
    Racer& operator=(const Racer&) = delete;

private:
    pid_t pid_ = -1;
};

TEST(Stub, ASecondUserCannotSwapThePlayersFolder)
{
    if (::getuid() != 0) GTEST_SKIP() << "the second user's race needs root, to run it as user nobody";
    Scratch s;
    ::chmod(s.path().c_str(), 0711);   // the second user may pass through
    const std::string card = make_card(s, "card", true);
    // The second user's folder, with a program of theirs where ours would be.
    const std::string theirs = s.file("theirs");
    ::mkdir(theirs.c_str(), 0755);
    stubtest::write_file(theirs + "/~mrw.exe", "#!/bin/sh\necho ran > '" + s.file("theirs-ran") + "'\n", 0755);
    ::chown(theirs.c_str(), 65534, 65534);
    const std::string tmp = s.file("tmp");
    ::mkdir(tmp.c_str(), 0700);

    const struct {
        const char* what;
        mode_t mode;
        bool used;
    } cases[] = {
        {"open to all, not sticky: passed over for TMPDIR", 0777, false},
        {"sticky, as /tmp: used, and no one else may rename in it", 01777, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shared = s.file(c.mode == 0777 ? "open" : "sticky");
        ::mkdir(shared.c_str(), 0700);
        ::chmod(shared.c_str(), c.mode);
        const Racer racer(shared, theirs);
        for (int attempt = 0; attempt < 3; ++attempt) {
            ::unlink(s.file("card.log").c_str());
            const auto r = stubtest::run(card, {}, s.path(), {{"XDG_RUNTIME_DIR", shared}, {"TMPDIR", tmp}});
            ASSERT_EQ(r.status, 0) << r.err;
            ASSERT_TRUE(appears(s.file("card.log")));
            const Started started = read_log(s.file("card.log"));
            EXPECT_EQ(dir_of(dir_of(started.self)), c.used ? shared : tmp);
            EXPECT_EQ(started.dir_mode, "700");
            EXPECT_EQ(stubtest::read_file(s.file("card.log.copy")), stubtest::read_file(s.file("card.player")));
            EXPECT_NE(::access(s.file("theirs-ran").c_str(), F_OK), 0) << "the second user's program ran";
        }
        if (!c.used) {
            // The race is real: a folder made there is taken within moments.
            const std::string probe = shared + "/vlpak-probe1";
            ::mkdir(probe.c_str(), 0700);
            struct stat st{};
            EXPECT_TRUE(stubtest::wait_for([&] { return ::lstat(probe.c_str(), &st) == 0 && S_ISLNK(st.st_mode); }, 10));
        }
    }
}

TEST(Stub, ABrokenStubSaysWhyAndLeavesNothing)
{
    Scratch s;
    const std::string good = stubtest::read_file(make_card(s, "card", false));
    const std::string stub = stubtest::read_file(VLPAK_STUB);
    std::string damaged = good;
    damaged[stub.size() + 2] ^= 0x55;   // inside the SZDD magic
    // Two flipped bytes in the compressed player: it would still expand.
    std::string flipped = good;
    flipped[stub.size() + (good.size() - stub.size()) / 3] ^= 0x01;
    flipped[stub.size() + (good.size() - stub.size()) / 2] ^= 0x80;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"stub without a player", stub, "carries no player"},
        {"player cut short", good.substr(0, stub.size() + 20), "cut short"},
        {"damaged SZDD header", damaged, "This card's player is damaged."},
        {"two bytes flipped in the player", flipped, "This card's player is damaged."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string card = s.file("broken");
        stubtest::write_file(card, c.bytes, 0755);
        const auto r = stubtest::run(card, {}, s.path(), env_of(s));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(stubtest::list_dir(s.runtime()).empty());
        EXPECT_FALSE(appears_soon(s.file("card.log"))) << "the player was started";
    }
}

} // namespace
