// Where a run makes its folders: the base-folder rule, and run folders that
// are held while their run lives and swept once it is gone.
#include "platform/base_dir.h"
#include "platform/run_dir.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

// Checks which folder is accepted as a base and how run folders inside it live and end. The rule
// is first tried on invented modes and owners, then on real folders offered as a list of
// candidates. The last test keeps one run folder in this process while two child processes make
// their own and end, one by exiting and one by being killed. A sweep must then remove the
// children's folders and leave everything else.
constexpr unsigned nobody = 65534;

struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("vorlin-rundir") {}
};

// mkdir's mode is reduced by the umask, so 0777 might become 0755; the chmod afterwards sets the
// exact mode the tests depend on.
std::string folder(const std::string& path, mode_t mode)
{
    ::mkdir(path.c_str(), 0700);
    ::chmod(path.c_str(), mode);
    return path;
}

// Names starting with a dot are left out, which drops "." and "..". The rest are sorted because
// readdir promises no order, and the tests compare whole lists.
std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BaseFolder, OnlyAFolderNoOtherUserCanRenameInIsSafe)
{
    // The ids are plain numbers given to the function, so these cases need neither real users nor
    // root.
    const unsigned me = 1000, other = 1001;
    // Write permission for group or others is accepted only with the sticky bit, and then only if
    // the owner is this user or root, because a folder's owner can rename entries despite that
    // bit.
    const struct {
        const char* what;
        unsigned mode, owner;
        bool safe;
    } cases[] = {
        {"mine, 0700", S_IFDIR | 0700, me, true},
        {"mine, 0755", S_IFDIR | 0755, me, true},
        {"root's, 0755", S_IFDIR | 0755, 0, true},
        {"root's sticky 1777, as /tmp", S_IFDIR | 01777, 0, true},
        {"mine, sticky 1777", S_IFDIR | 01777, me, true},
        {"root's 0777, not sticky", S_IFDIR | 0777, 0, false},
        {"mine, 0777, not sticky", S_IFDIR | 0777, me, false},
        {"mine, group may write", S_IFDIR | 0770, me, false},
        {"another user's, 0700", S_IFDIR | 0700, other, false},
        {"another user's sticky 1777 (its owner renames)", S_IFDIR | 01777, other, false},
        {"a file", S_IFREG | 0700, me, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::is_safe_base_mode(c.mode, c.owner, me), c.safe) << c.what;
}

TEST(BaseFolder, TheFirstSafeCandidateIsUsedAndNoneSafeSaysWhy)
{
    TempDir t;
    const std::string open = folder(t / "open", 0777);
    const std::string sticky = folder(t / "sticky", 01777);
    const std::string mine = folder(t / "mine", 0700);
    std::string why;

    // "open" comes first but lets others write without the sticky bit. "sticky" is taken, and
    // "mine" is not reached although it would do as well.
    platform::BaseDir b = platform::BaseDir::open_first({open, sticky, mine}, why);
    ASSERT_TRUE(b);
    EXPECT_EQ(b.path(), sticky);

    // With no candidate accepted, the text must give the reason for several of them, not just for
    // the last one tried.
    b = platform::BaseDir::open_first({"relative", t / "missing", open, open + "/../open"}, why);
    EXPECT_FALSE(b);
    for (const std::string& said : std::vector<std::string>{"relative is not an absolute path",
                                                            t / "missing" + " is not a folder",
                                                            open + " may be changed by other users"})
        EXPECT_NE(why.find(said), std::string::npos) << why;

    // The checks above have already run by now; only the part that needs chown is skipped.
    if (::getuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    const std::string theirs = folder(t / "theirs", 0700);
    ASSERT_EQ(::chown(theirs.c_str(), nobody, nobody), 0);
    b = platform::BaseDir::open_first({theirs, mine}, why);
    ASSERT_TRUE(b);
    // "theirs" has mode 0700 but belongs to neither this user nor root, so the search goes on to
    // "mine".
    EXPECT_EQ(b.path(), mine);
}

TEST(RunFolders, AFolderIsHeldWhileItsRunLivesAndSweptWhenItIsGone)
{
    TempDir t;
    const std::string base_path = folder(t / "base", 0700);
    std::string why;
    const platform::BaseDir base = platform::BaseDir::open_first({base_path}, why);
    ASSERT_TRUE(base) << why;

    platform::RunDir mine = platform::RunDir::make(base, "run-", why);
    ASSERT_TRUE(mine) << why;
    // The added 1 skips the slash between the base path and the name.
    const std::string mine_name = mine.path().substr(base_path.size() + 1);
    EXPECT_EQ(mine_name.substr(0, 4), "run-");
    // Four characters of prefix and six more make 10, which the sweep test below relies on for its
    // lookalike names.
    EXPECT_EQ(mine_name.size(), 10u);
    struct stat st{};
    ASSERT_EQ(::stat(mine.path().c_str(), &st), 0);
    // The mask drops the file-type bits and keeps the permission, sticky and set-id bits.
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // Runs that ended, one by itself and one killed, each leaving a file.
    for (const int how : {0, SIGKILL}) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::string e;
            platform::RunDir d = platform::RunDir::make(base, "run-", e);
            const std::uint8_t byte = 1;
            if (!d || !platform::write_program_file_at(d.fd(), "left", {&byte, 1})) ::_exit(1);
            // _exit runs no destructors, so d gets no chance to clean up and its folder stays
            // behind for the sweep.
            if (how == 0) ::_exit(0);
            ::pause();
        }
        // The killed child pauses, so the parent must wait for its folder first. Three names means
        // this process's folder, the one left by the first child and the new one.
        if (how == SIGKILL) {
            while (names_in(base_path).size() < 3) ::usleep(10000);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // Not run folders: a name of another length, another mode, a link.
    folder(base_path + "/run-toolong", 0700);
    // This name has the right prefix and length, so its mode 0755 alone must save it from the
    // sweep.
    folder(base_path + "/run-open01", 0755);
    ::symlink((t / "elsewhere").c_str(), (base_path + "/run-link01").c_str());
    // Three run folders, one living and two abandoned, and three lookalikes.
    ASSERT_EQ(names_in(base_path).size(), 6u);

    // This process still holds its own folder, so the sweep must tell it from the two whose
    // processes have ended.
    platform::sweep_run_dirs(base, "run-");
    std::vector<std::string> kept{"run-link01", "run-open01", "run-toolong", mine_name};
    // The ending of this run's name is not known beforehand, so its place in the sorted list has
    // to be worked out.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names_in(base_path), kept);

    // Its own run removes it with what it holds.
    const std::uint8_t byte = 1;
    ASSERT_TRUE(platform::write_program_file_at(mine.fd(), "file", {&byte, 1}));
    EXPECT_FALSE(platform::write_program_file_at(mine.fd(), "file", {&byte, 1})) << "an existing name is refused";
    // The folder still contains "file" here, so removal has to empty it first.
    mine.remove();
    EXPECT_EQ(names_in(base_path), (std::vector<std::string>{"run-link01", "run-open01", "run-toolong"}));
}

} // namespace
