// Questions about names on disk, making and listing folders, and the console.
#include "platform/console.h"
#include "platform/file_system.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the platform's file and console calls to their answers on a real directory. A Scratch
// makes a directory when built and removes it with everything inside when it goes, so a test
// leaves nothing behind even if an ASSERT returns early. Tests fill it through write or
// std::filesystem, ask the platform, and read files back with contents. For the console test a
// Redirect swaps a descriptor, and it must be gone before the written file is read or later output
// is expected on the old stream.
class Scratch {
public:
    Scratch()
    {
        path_ = test_support::make_temp_dir("vorlin-fs");
    }
    ~Scratch() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

    // The stream is a temporary, closed at the end of the statement, so the bytes can be read as
    // soon as this returns.
    void write(const std::string& name, const std::string& bytes) const { std::ofstream(*this / name) << bytes; }

private:
    std::string path_;
};

// A missing file gives "" just as an empty one does, so compare against text that is not empty.
std::string contents(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FileSystem, KindsAndSizesOfNames)
{
    Scratch s;
    s.write("five", "12345");
    s.write("empty", "");
    fs::create_directory(s / "folder");
    ASSERT_EQ(::mkfifo((s / "fifo").c_str(), 0600), 0);
    fs::create_symlink(s / "five", s / "link");
    // Making a link does not need its target to exist.
    fs::create_symlink(s / "gone", s / "dangling");

    struct Case {
        const char* name;
        bool regular;
        bool directory;
        // An empty file has size 0, while a name that is no regular file has no size at all.
        std::optional<std::uint64_t> size;
    };
    const Case cases[] = {
        {"five", true, false, 5},
        {"empty", true, false, 0},
        {"folder", false, true, std::nullopt},
        {"fifo", false, false, std::nullopt},
        {"link", true, false, 5},  // a link answers for what it points to
        {"dangling", false, false, std::nullopt},
        {"missing", false, false, std::nullopt},
        {"five/below", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::is_regular_file(s / c.name), c.regular);
        EXPECT_EQ(platform::is_directory(s / c.name), c.directory);
        EXPECT_EQ(platform::get_file_size(s / c.name), c.size);
    }
    // Kept out of the table, where s / "" would name the scratch directory itself.
    EXPECT_FALSE(platform::is_regular_file(""));
}

TEST(FileSystem, SameFileWhateverTheSpelling)
{
    Scratch s;
    s.write("a", "same");
    s.write("b", "same");
    fs::create_hard_link(s / "a", s / "hard");
    // The relative target is looked up from the link's own directory, not the working directory.
    fs::create_symlink("a", s / "soft");

    EXPECT_TRUE(platform::is_same_file(s / "a", s.path() + "/./a"));
    EXPECT_TRUE(platform::is_same_file(s / "a", s / "hard"));
    EXPECT_TRUE(platform::is_same_file(s / "soft", s / "a"));
    EXPECT_FALSE(platform::is_same_file(s / "a", s / "b"));  // equal bytes are not the same file
    // Equal spelling is not enough: there must be a file to compare.
    EXPECT_FALSE(platform::is_same_file(s / "missing", s / "missing"));
}

TEST(FileSystem, CreateDirectoriesMakesParentsAndStopsAtAFile)
{
    Scratch s;
    EXPECT_TRUE(platform::create_directories(s / "one/two/three"));
    EXPECT_TRUE(fs::is_directory(s / "one/two/three"));
    EXPECT_TRUE(platform::create_directories(s / "one/two/"));  // there already

    s.write("plain", "keep");
    EXPECT_FALSE(platform::create_directories(s / "plain"));
    EXPECT_FALSE(platform::create_directories(s / "plain/under"));
    EXPECT_EQ(contents(s / "plain"), "keep");
    EXPECT_FALSE(platform::create_directories(""));
}

TEST(FileSystem, ReadDirectoryListsSortedNamesWithoutDots)
{
    Scratch s;
    s.write("b.gif", "");
    s.write("A.WAV", "");
    s.write(".hidden", "");
    fs::create_directory(s / "sub");

    // Order is by byte value: '.' is 46, 'A' 65, 'b' 98, so capitals come before small letters.
    EXPECT_EQ(platform::read_directory(s.path()), (std::vector<std::string>{".hidden", "A.WAV", "b.gif", "sub"}));
    // An empty folder is an empty list; nullopt is kept for what cannot be listed.
    EXPECT_EQ(platform::read_directory(s / "sub"), std::vector<std::string>{});
    EXPECT_EQ(platform::read_directory(s / "b.gif"), std::nullopt);
    EXPECT_EQ(platform::read_directory(s / "missing"), std::nullopt);
}

// Points one of the standard streams somewhere else for the life of the object.
class Redirect {
public:
    Redirect(int fd, const std::string& path) : fd_(fd), saved_(::dup(fd))
    {
        // Text still buffered belongs to the old target and must leave before the swap.
        std::fflush(nullptr);
        // Both streams open the same file with offsets of their own. Without O_APPEND "two " would
        // land on top of "one ".
        const int to = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(to, fd_);
        ::close(to);
    }
    ~Redirect()
    {
        std::fflush(nullptr);
        // A failed write leaves the stream's error flag set, which would outlast the redirection.
        std::clearerr(stdout);
        std::clearerr(stderr);
        ::dup2(saved_, fd_);
        ::close(saved_);
    }

private:
    int fd_;
    int saved_;
};

TEST(Console, BothStreamsArriveInTheOrderWrittenAndAFullDeviceIsAFailure)
{
    Scratch s;
    {
        Redirect out(STDOUT_FILENO, s / "both");
        Redirect err(STDERR_FILENO, s / "both");
        EXPECT_TRUE(platform::write_stdout("one "));
        EXPECT_TRUE(platform::write_stderr("two "));
        EXPECT_TRUE(platform::write_stdout("three\n"));
    }
    EXPECT_EQ(contents(s / "both"), "one two three\n");

    // This device accepts the open and refuses the bytes, so the failure shows only if
    // write_stdout pushes them out before it answers.
    Redirect full(STDOUT_FILENO, "/dev/full");
    EXPECT_FALSE(platform::write_stdout("lost\n"));
}

} // namespace
