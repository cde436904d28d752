// Files, profile strings, paths, the clock and starting programs.
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/memory_reuse.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/release_behind.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

// Fixes the base class's argument, so that a test can declare a bare `TempDir dir;`.
struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("vorlin-platform") {}
};

// Sets an environment variable for one scope and then puts back what was there before, so that
// tests running later in the same process do not see the value. Two of them for the same name must
// end in reverse order, which nested scopes give by themselves.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied before setenv, since the pointer from getenv may no longer hold
        // it once the variable changes.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty string: both leave `old_` empty,
    // but only the first is unset again at the end.
    bool had_ = false;
};

TEST(Files, NamesResolveWithoutLetterCaseAndWithBackslashes)
{
    TempDir dir;
    ::mkdir((dir / "Cards").c_str(), 0755);
    ASSERT_TRUE(platform::write_whole_file(dir / "Cards/Hello.MRW", "x"));
    struct Case { std::string asked; bool found; } cases[] = {
        {dir / "Cards/Hello.MRW", true},
        {dir / "CARDS/HELLO.mrw", true},
        {dir.path() + "\\cards\\hello.mrw", true},
        {dir / "cards/missing.mrw", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::file_exists(c.asked), c.found) << c.asked;
        if (c.found) {
            // Whatever spelling was asked for, the answer is the spelling on disk, so
            // `CARDS/HELLO.mrw` comes back as `Cards/Hello.MRW`.
            EXPECT_EQ(platform::resolve_path(c.asked), dir / "Cards/Hello.MRW") << c.asked;
        }
    }
    auto bytes = platform::read_whole_file(dir / "cards/HELLO.MRW");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "x");
}

// The names in a folder, sorted, one a line.
std::string entries_of(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted before they are compared
    // as one string.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += n + "\n";
    return out;
}

TEST(Files, WritesAreExactReplaceLinksAndLeaveTheOldFileUntilCommitted)
{
    TempDir dir;
    ASSERT_TRUE(platform::write_whole_file(dir / "victim", "keep"));
    // a link at the name, and one at the name in other letter case
    ASSERT_EQ(::symlink((dir / "victim").c_str(), (dir / "card.vln").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "victim").c_str(), (dir / "CARD.VLN").c_str()), 0);
    {
        // Both links match this name when letter case is ignored; the one spelt exactly so is the
        // one to be replaced. The inner scope closes the file before its effect is looked at.
        platform::File f = platform::File::create(dir / "CARD.VLN");
        ASSERT_TRUE(f);
        ASSERT_TRUE(f.write_all("new"));
    }
    // Had the write gone through the link, the victim would now hold "new".
    EXPECT_EQ(platform::read_whole_file(dir / "victim"), "keep");
    struct stat st {};
    // lstat looks at the name itself. stat would follow a link to the victim, a regular file, and
    // the check below would pass even if the link were still there.
    ASSERT_EQ(::lstat((dir / "CARD.VLN").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // written beside: the old file stays until commit, and a dropped one leaves nothing
    {
        // Destroyed at the end of this scope without a commit, which must drop the half-written
        // text.
        platform::PendingFile p;
        ASSERT_TRUE(p.begin(dir / "card.vln"));
        ASSERT_TRUE(p.file().write_all("half"));
    }
    // A leftover working file would show up here as a fourth name.
    EXPECT_EQ(entries_of(dir.path()), "CARD.VLN\ncard.vln\nvictim\n");
    platform::PendingFile p;
    ASSERT_TRUE(p.begin(dir / "card.vln"));
    ASSERT_TRUE(p.file().write_all("whole"));
    EXPECT_TRUE(p.commit());
    // The commit puts a new file in place of the link `card.vln`, so the text is found under that
    // name while the victim keeps its own.
    EXPECT_EQ(platform::read_whole_file(dir / "card.vln"), "whole");
    EXPECT_EQ(platform::read_whole_file(dir / "victim"), "keep");
    EXPECT_EQ(entries_of(dir.path()), "CARD.VLN\ncard.vln\nvictim\n");

    // a folder or a device is never replaced; a folder does not open for reading
    ::mkdir((dir / "folder").c_str(), 0755);
    EXPECT_FALSE(platform::File::create(dir / "folder"));
    EXPECT_FALSE(platform::write_whole_file("/dev/null", "x"));
    EXPECT_FALSE(platform::File::open_read(dir / "folder"));
    EXPECT_FALSE(platform::read_whole_file(dir / "folder"));

    // a write cap: what passes it is not written
    platform::File capped = platform::File::create(dir / "capped");
    capped.limit_writes(5);
    EXPECT_EQ(capped.write("abc", 3), 3u);
    // Three of the five bytes are used, so two would still fit, but a write that passes the cap is
    // refused whole: it returns 0, and the size stays 3.
    EXPECT_EQ(capped.write("def", 3), 0u);
    EXPECT_TRUE(capped.write_cap_reached());
    EXPECT_EQ(capped.size(), 3);
}

// Counts this process's open descriptors. The iterator's own descriptor is in every count, so it
// cancels out when two counts are compared.
std::size_t open_descriptors()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(Files, AReplacedFileIsLetGoOnceItsReplacementIsInPlace)
{
    TempDir dir;
    const std::size_t before = open_descriptors();
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(platform::write_whole_file(dir / "card.vln", std::to_string(i)));
    // Replaced files are let go on another thread, so the count is only steady after this wait.
    platform::wait_for_closes_behind();
    EXPECT_EQ(open_descriptors(), before);
    EXPECT_EQ(platform::read_whole_file(dir / "card.vln"), "39");
    EXPECT_EQ(entries_of(dir.path()), "card.vln\n");
}

// A descriptor whose close takes about `seconds`: a loopback connection
// whose peer reads nothing, its send buffer full and told to linger.
int slow_to_close(int seconds)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one at bind; getsockname then writes it into
    // `addr` for the connect below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return -1;
    const int out = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(out, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    const int peer = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    // The peer stays open and unread until the sender has let go.
    std::thread([peer, seconds] {
        // One second longer than the linger time, so that the peer's own close does not cut the
        // slow close short. The thread outlives this function, hence the captures by value.
        std::this_thread::sleep_for(std::chrono::seconds(seconds + 1));
        ::close(peer);
    }).detach();
    ::fcntl(out, F_SETFL, O_NONBLOCK);
    const std::vector<char> chunk(1 << 16, 'x');
    // The socket does not block here, so send fails once the buffers are full, and that ends the
    // loop. A blocking send would hang, as the peer never reads.
    while (::send(out, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
    }
    ::fcntl(out, F_SETFL, 0);
    // Linger on, for `seconds`: with unsent data left, close waits up to that long.
    const linger wait{1, seconds};
    ::setsockopt(out, SOL_SOCKET, SO_LINGER, &wait, sizeof wait);
    return out;
}

TEST(Files, ReplacingFilesFasterThanTheyAreLetGoHoldsFewDescriptors)
{
    TempDir dir;
    const int slow = slow_to_close(2);
    ASSERT_GE(slow, 0);
    // Counted with both the slow socket and its peer open, which matters for the last count below.
    const std::size_t before = open_descriptors();
    // The release thread is busy with the slow close meanwhile.
    platform::close_behind(slow);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(platform::write_whole_file(dir / "card.vln", std::to_string(i)));
    // Some 300 files are replaced while the release thread is held up. If each old one stayed open
    // until its turn, the count would rise by about that many; it may rise by 40 at most.
    EXPECT_LE(open_descriptors(), before + 40);
    platform::wait_for_closes_behind();
    // The slow socket is gone, hence one fewer. The peer is closed on a thread of its own and may
    // be gone too, so this is an upper bound and not an exact count.
    EXPECT_LE(open_descriptors(), before - 1);
    EXPECT_EQ(platform::read_whole_file(dir / "card.vln"), "299");
}

TEST(Files, AnOpenFileKnowsWhetherItsNameStillNamesItUnchanged)
{
    TempDir dir;
    // Each change is made while the file is open for reading, and the file is written afresh for
    // each case.
    struct Case {
        const char* what;
        void (*change)(const std::string& path);
        bool still;
    } cases[] = {
        {"left alone", [](const std::string&) {}, true},
        {"grown", [](const std::string& path) {
             // One byte written after the six there are, so the size goes from 6 to 7.
             platform::File f = platform::File::open_read_write(path);
             f.seek(6);
             f.write_all("g");
         }, false},
        {"modified later", [](const std::string& path) {
             namespace fs = std::filesystem;
             // Content and size stay as they were; only the time can give this change away.
             fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1));
         }, false},
        {"replaced", [](const std::string& path) { platform::write_whole_file(path, "abcdef"); }, false},
        {"removed", [](const std::string& path) { ::unlink(path.c_str()); }, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "Card.vln";
        ASSERT_TRUE(platform::write_whole_file(path, "abcdef"));
        const platform::File f = platform::File::open_read(dir / "CARD.VLN");
        ASSERT_TRUE(f);
        c.change(path);
        EXPECT_EQ(f.still_names(dir / "card.VLN"), c.still) << c.what;
    }
    // The last case removed the file, so the name leads nowhere from here on.
    EXPECT_FALSE(platform::File{}.still_names(dir / "Card.vln"));
    EXPECT_FALSE(platform::File::open_read_write(dir / "Card.vln").still_names(dir / "Card.vln"));
}

TEST(Files, ReadingAfterForgettingTheReadAheadSeesWhatWasWrittenInPlace)
{
    TempDir dir;
    ASSERT_TRUE(platform::write_whole_file(dir / "card.vln", "abcdef"));
    platform::File reader = platform::File::open_read(dir / "card.vln");
    // Asking for one byte reads more of the file ahead, which is why the next read can still
    // answer from before the write.
    EXPECT_EQ(reader.read_byte(), 'a');
    {
        platform::File writer = platform::File::open_read_write(dir / "card.vln");
        // Written into the same file, which the reader shares. write_whole_file would put a new
        // file at the name and leave the reader with the old one.
        ASSERT_TRUE(writer.write_all("aXYZef"));
    }
    EXPECT_EQ(reader.read_byte(), 'b');   // read ahead before the write
    reader.forget_read_ahead();
    // The position counts the bytes handed out, not those read ahead: after 'a' and 'b' it is 2,
    // where the file now holds 'Y'.
    EXPECT_EQ(reader.tell(), 2);
    EXPECT_EQ(reader.read_byte(), 'Y');
    EXPECT_TRUE(reader.seek(1));
    EXPECT_EQ(reader.read_byte(), 'X');
}

// A file changed just before it was opened may change again unseen within
// the same tick of the file system's clock: its read-ahead goes. One that
// had changed well before keeps it, since any change gives it a new time.
TEST(Files, ReadAheadIsKeptOnlyForAFileThatHadSettledBeforeItWasOpened)
{
    TempDir dir;
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "just written");
        ASSERT_TRUE(platform::write_whole_file(dir / "card.vln", "abcdef"));
        if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        platform::File reader = platform::File::open_read(dir / "card.vln");
        EXPECT_EQ(reader.read_byte(), 'a');
        {
            platform::File writer = platform::File::open_read_write(dir / "card.vln");
            ASSERT_TRUE(writer.write_all("aXYZef"));
        }
        // The write is seen by the name check, which comes first.
        EXPECT_FALSE(reader.still_names(dir / "card.vln"));
        reader.refresh_read_ahead();
        EXPECT_EQ(reader.tell(), 1);
        // With the read-ahead kept, the old 'b' comes from memory; with it dropped, offset 1 is
        // read again from the file and gives 'X'.
        EXPECT_EQ(reader.read_byte(), settled ? 'b' : 'X');
    }
}

// Read-ahead dropped while a file was settling is kept again once it has:
// what was read after that is what the file held.
TEST(Files, ReadAheadIsKeptOnceTheFileHasSettled)
{
    TempDir dir;
    ASSERT_TRUE(platform::write_whole_file(dir / "card.vln", "abcdef"));
    platform::File reader = platform::File::open_read(dir / "card.vln");
    EXPECT_EQ(reader.read_byte(), 'a');
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    reader.refresh_read_ahead();   // dropped: read before the file had settled
    // This read fills the read-ahead anew, now from a settled file.
    EXPECT_EQ(reader.read_byte(), 'b');
    {
        platform::File writer = platform::File::open_read_write(dir / "card.vln");
        ASSERT_TRUE(writer.write_all("aXYZef"));
    }
    reader.refresh_read_ahead();   // kept: read after
    // The file holds 'Y' at offset 2 by now, so 'c' can only come from the read-ahead.
    EXPECT_EQ(reader.read_byte(), 'c');
}

// A large block freed and taken again is not faulted in page by page anew.
TEST(Memory, FreedPictureMemoryIsTakenAgainWithoutFaultingItIn)
{
    if (!platform::reuse_freed_picture_memory()) GTEST_SKIP() << "the allocator keeps its own ways here";
    const auto faults = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        // Minor faults: pages mapped in without reading from disk, as fresh heap memory is.
        return use.ru_minflt;
    };
    constexpr std::size_t bytes = std::size_t{4} << 20;   // a thousand pages
    std::make_unique<char[]>(bytes).reset();               // zeroed, so every page touched
    const long before = faults();
    const auto again = std::make_unique<char[]>(bytes);
    EXPECT_EQ(again[bytes - 1], 0);
    // Faulted in anew, 4 MiB in pages of 4 KiB would cost 1024 faults; 64 leaves room for
    // unrelated ones.
    EXPECT_LT(faults() - before, 64);
}

TEST(Profile, KeysAndSectionsIgnoreLetterCaseAndValuesAreCut)
{
    TempDir dir;
    // Points the profile functions at a file that does not exist yet, so the first read below must
    // give its default back whole.
    ScopedEnv ini("VORLIN_INI", dir / "win.ini");
    EXPECT_EQ(platform::get_profile_string("Mirawen", "LastHold", ">delay 999 seconds"), ">delay 999 seconds");
    ASSERT_TRUE(platform::write_profile_string("Mirawen", "LastCard", "hello"));
    ASSERT_TRUE(platform::write_profile_string("windows", "device", "PDF,pdf,/tmp/x.pdf"));
    // Section and key differ from the first write only in letter case, so this replaces "hello"
    // and adds no second entry.
    ASSERT_TRUE(platform::write_profile_string("MIRAWEN", "lastcard", "again"));
    EXPECT_EQ(platform::get_profile_string("mirawen", "LASTCARD", ""), "again");
    // The last argument cuts the value to three characters.
    EXPECT_EQ(platform::get_profile_string("Mirawen", "LastCard", "", 3), "aga");
    EXPECT_EQ(platform::get_profile_string("Windows", "Device", ",,,"), "PDF,pdf,/tmp/x.pdf");
    ASSERT_TRUE(platform::write_profile_string("Mirawen", "w_left", "-12x"));
    // The number ends at the first character that is no digit: "-12x" gives -12, not the default
    // 40.
    EXPECT_EQ(platform::get_profile_int("Mirawen", "w_left", 40), -12);
    EXPECT_EQ(platform::get_profile_int("Mirawen", "w_top", 10), 10);
}

TEST(Paths, ProgramPathIsThisTestProgram)
{
    const std::string self = platform::program_path();
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    ASSERT_GT(n, 0);
    // readlink adds no terminating zero, so the string is built from the length it returned.
    EXPECT_EQ(self, std::string(buf, static_cast<std::size_t>(n)));
    EXPECT_EQ(platform::program_dir() + "/" + self.substr(self.rfind('/') + 1), self);
    EXPECT_EQ(platform::system_dir(), platform::program_dir());
}

TEST(Paths, WindowsDirectoryFollowsItsVariablesAndIsCreated)
{
    TempDir dir;
    {
        ScopedEnv data("XDG_DATA_HOME", dir / "data");
        ::unsetenv("VORLIN_WINDIR");
        EXPECT_EQ(platform::windows_dir(), dir / "data/vorlin");
        struct stat st {};
        // Nothing here made the folder: asking for the path created it, along with its parent
        // `data`.
        EXPECT_EQ(::stat((dir / "data/vorlin").c_str(), &st), 0);
        ScopedEnv windir("VORLIN_WINDIR", dir / "win/");
        // With both variables set, VORLIN_WINDIR wins, and its trailing slash is dropped.
        EXPECT_EQ(platform::windows_dir(), dir / "win");
    }
}

TEST(Paths, CurrentDirectoryChangesWithLetterCaseResolved)
{
    TempDir dir;
    ::mkdir((dir / "Work").c_str(), 0755);
    // The current folder belongs to the whole process, so it is put back before the temporary one
    // goes.
    const std::string before = platform::current_dir();
    ASSERT_TRUE(platform::change_dir(dir / "WORK"));
    char real[4096];
    // The system reports the current folder with links resolved, so the expected path is resolved
    // too, in case the temporary folder lies behind one.
    ASSERT_NE(::realpath((dir / "Work").c_str(), real), nullptr);
    EXPECT_EQ(platform::current_dir(), real);
    EXPECT_FALSE(platform::change_dir(dir / "nowhere"));
    ASSERT_TRUE(platform::change_dir(before));
    EXPECT_EQ(platform::join_path("a/", "\\b"), "a/b");
}

TEST(Clock, SystemClockAndAReplacedSource)
{
    const auto h = platform::hundredths_since_midnight();
    // A day has 24 * 60 * 60 * 100 = 8640000 hundredths, so the last valid value is one less.
    EXPECT_LT(h, 8640000u);
    const auto t0 = platform::milliseconds_now();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(platform::milliseconds_now() - t0, 20u);

    platform::set_clock_source({[] { return 4200u; }, [] { return std::uint64_t{77}; }});
    EXPECT_EQ(platform::hundredths_since_midnight(), 4200u);
    EXPECT_EQ(platform::milliseconds_now(), 77u);
    // The source is shared by the whole process; left in place, it would freeze the clock for
    // later tests.
    platform::use_system_clock();
    EXPECT_NE(platform::milliseconds_now(), 77u);
}

TEST(Process, ArgumentsTravelWholeAndNoShellReadsThem)
{
    TempDir dir;
    const std::string script = dir / "record args";
    const std::string out = dir / "out.txt";
    // Puts each argument in brackets on a line of its own, so an argument that was split or
    // expanded on the way would show.
    ASSERT_TRUE(platform::write_whole_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$OUT\"\n"));
    ::chmod(script.c_str(), 0755);
    ScopedEnv o("OUT", out);
    const std::string odd = dir / "my card; rm -rf $HOME.vln";
    ASSERT_TRUE(platform::start_program(script, {odd, "-d"}));
    std::optional<std::string> text;
    // start_program does not wait for the script, so the output is polled for, up to 200 * 10 ms =
    // 2 seconds.
    for (int i = 0; i < 200 && !(text = platform::read_whole_file(out)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before the loop in the script prints anything, so an existing
    // file may still be empty or half done. The last argument, "-d", marks it complete.
    for (int i = 0; i < 100 && text && text->find("[-d]") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = platform::read_whole_file(out);
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "[" + odd + "]\n[-d]\n");
    EXPECT_FALSE(platform::start_program(dir / "no such program", {}));
}

} // namespace
