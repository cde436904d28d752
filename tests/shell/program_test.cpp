// The built program run as a user runs it: what it prints at start-up on a
// machine without sound, and what --snapshot writes or says when it cannot.
#include "private_env.h"

#include "platform/png.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;       // exit status, or -1 when it had to be stopped
    std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs vorlin with `args` in `dir`, with no sound driver and no runtime
// directory chosen and the settings kept in `dir`. A program still running
// after `stop_after` is ended with SIGTERM (a window waiting for its user).
Outcome run_vorlin(const fs::path& dir, const std::vector<std::string>& args,
               std::chrono::milliseconds stop_after = std::chrono::seconds(60))
{
    std::vector<std::string> env;
    // Copies the test's own environment without the dropped names. The ones set again below are
    // then present just once, while SDL_AUDIODRIVER and XDG_RUNTIME_DIR stay unset for the
    // program.
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        static const std::set<std::string> dropped = {"SDL_AUDIODRIVER", "XDG_RUNTIME_DIR", "TMPDIR", "XDG_CONFIG_HOME",
                                                      "XDG_DATA_HOME", "VORLIN_INI", "VORLIN_WINDIR"};
        if (!dropped.count(name)) env.push_back(var);
    }
    fs::create_directories(dir / "tmp");
    env.push_back("TMPDIR=" + (dir / "tmp").string());
    env.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
    env.push_back("XDG_DATA_HOME=" + (dir / "data").string());
    env.push_back("VORLIN_INI=" + (dir / "win.ini").string());
    env.push_back("VORLIN_WINDIR=" + (dir / "windows").string());
    fs::create_directories(dir / "windows");
    // envp points into the strings of env, so env must not grow from here on: a reallocation would
    // leave these pointers dangling. The same holds for argv and argv_s below. Both arrays end
    // with a null pointer, as posix_spawn requires.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv_s = {VORLIN_PROGRAM};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Output goes to files and not to pipes, so the program cannot block on a full pipe while this
    // function only polls for its end. O_TRUNC matters when one test runs the program several
    // times in the same folder: each run starts with empty files.
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child inherits the current directory, so it is changed just around the spawn and put
    // back before anything else can fail.
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VORLIN_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    fs::current_path(old);
    posix_spawn_file_actions_destroy(&actions);
    Outcome r;
    // posix_spawn returns the error number itself. The status stays -1 and the reason goes to err,
    // where a failing comparison will print it.
    if (spawned != 0) {
        r.err = std::string("spawn failed: ") + std::strerror(spawned);
        return r;
    }
    const auto deadline = std::chrono::steady_clock::now() + stop_after;
    int status = 0;
    bool stopped = false;
    // With WNOHANG waitpid returns 0 as long as the child runs. The loop goes on after SIGTERM
    // until the child has been collected, so no zombie is left and the output files are complete
    // when they are read.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (!stopped && std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGTERM);
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A stopped run counts as -1 even when the program catches SIGTERM and exits with 0. Death by
    // a signal gives -1 as well.
    r.status = !stopped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

class Program : public ::testing::Test {
protected:
    shell_test::PrivateEnv env;
};

TEST_F(Program, TheWindowStartsWithoutNoiseOnStderr)
{
    // Offscreen, the window opens and waits for its user; it is stopped.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The expected -1 comes from the SIGTERM after four seconds. A program that closed its window
    // by itself would report its own exit status, such as 0.
    const Outcome r = run_vorlin(env.dir(), {}, std::chrono::seconds(4));
    EXPECT_EQ(r.status, -1) << "the window should still have been open";
    EXPECT_EQ(r.err, "");
}

// The version and the options, on stdout, exit 0.
TEST_F(Program, VersionAndHelp)
{
    const Outcome version = run_vorlin(env.dir(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vorlin " VORLIN_VERSION_EXPECTED "\n");
    const Outcome help = run_vorlin(env.dir(), {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--version", "--build", "--info", "--extract", "--decode", "--snapshot", "--render",
                               "--frames", "--until", "--click", "--drag", "--audio", "--max-until", "--max-frames",
                               "--preview", "--self-playing", "--output"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST_F(Program, SnapshotDrawsTheWholeWindowAndSaysNothingElse)
{
    const fs::path png = env.dir() / "shot.png";
    const Outcome r = run_vorlin(env.dir(), {"--snapshot", png.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, png.string() + "\n");
    const auto picture = platform::read_png(png.string());
    ASSERT_TRUE(picture);
    // From the top: the caption (white on dark blue), then the menu bar
    // (black items on white), then the client area (light grey).
    auto row_has = [&](int y, platform::Colour c) {
        for (int x = 0; x < picture->width(); ++x)
            if (picture->at(x, y) == c) return true;
        return false;
    };
    // One pass from top to bottom finds the first row of each part, and a part is looked for only
    // once the one above it is found. A missing part leaves -1, so the strict comparisons at the
    // end fail: without a caption, bar stays -1 and -1 > -1 is false.
    int caption = -1, bar = -1, client = -1;
    for (int y = 0; y < picture->height(); ++y) {
        if (caption < 0 && row_has(y, 0x000080) && row_has(y, 0xFFFFFF)) caption = y;
        if (caption >= 0 && bar < 0 && !row_has(y, 0x000080) && row_has(y, 0xFFFFFF) && row_has(y, 0x000000)) bar = y;
        if (bar >= 0 && client < 0 && picture->at(picture->width() / 2, y) == 0xC0C0C0) client = y;
    }
    EXPECT_GE(caption, 0);
    EXPECT_GT(bar, caption);
    EXPECT_GT(client, bar);
}

TEST_F(Program, SnapshotThatCannotBeWrittenSaysWhyAndFails)
{
    const fs::path blocker = env.dir() / "plain-file";
    std::ofstream(blocker) << "x";
    fs::create_directories(env.dir() / "a-folder");
    // Three ways for the target to be unusable: its parent is absent, its parent is a plain file,
    // or the target itself is a directory. The reasons are the system's own error texts.
    const struct {
        fs::path png;
        std::string reason;
    } cases[] = {
        {env.dir() / "missing" / "shot.png", "No such file or directory"},
        {blocker / "shot.png", "Not a directory"},
        {env.dir() / "a-folder", "Is a directory"},
    };
    for (const auto& c : cases) {
        const Outcome r = run_vorlin(env.dir(), {"--snapshot", c.png.string()});
        EXPECT_EQ(r.status, 1) << c.png;
        EXPECT_EQ(r.err, "vorlin: cannot write " + c.png.string() + ": " + c.reason + "\n");
        EXPECT_EQ(r.out, "");
    }
    // The failed attempts must leave nothing behind: the plain file keeps its content and the
    // folder gains no entry, not even a temporary one.
    EXPECT_EQ(slurp(blocker), "x");
    EXPECT_TRUE(fs::is_empty(env.dir() / "a-folder"));
}

TEST_F(Program, SnapshotReplacesALinkInsteadOfWritingThroughIt)
{
    const fs::path target = env.dir() / "elsewhere.txt";
    std::ofstream(target) << "keep me";
    const fs::path png = env.dir() / "shot.png";
    // The link points at an existing file, so writing through it would destroy "keep me".
    // Afterwards the name must be a file of its own holding the picture.
    fs::create_symlink(target, png);
    const Outcome r = run_vorlin(env.dir(), {"--snapshot", png.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::is_symlink(png));
    EXPECT_TRUE(platform::read_png(png.string()));
    EXPECT_EQ(slurp(target), "keep me");
}

// A GIF of one black pixel, written byte by byte.
void write_pixel_gif(const fs::path& path)
{
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00"      // screen 1 x 1, a table of 2 colours
                          "\x00\x00\x00\xff\xff\xff"
                          "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"  // the image, 1 x 1 at 0,0
                          "\x02\x02\x44\x01\x00"                      // clear, 0, end
                          "\x3b",
                          36);
    std::ofstream(path, std::ios::binary) << gif;
}

// A run deletes only what it wrote: a preview built before by `--build
// --preview`, a "~mrw.pak" and a silent sound that were there stay through
// a render, a snapshot of a card and a snapshot of the composer.
TEST_F(Program, RunsLeaveTheScratchFilesTheyDidNotWrite)
{
    const fs::path dir = env.dir();
    write_pixel_gif(dir / "A.GIF");
    std::ofstream(dir / "A.MRW", std::ios::binary) << "A.GIF\r\n>delay 1\r\n";
    ASSERT_EQ(run_vorlin(dir, {"--build", "A.MRW", "--preview"}).status, 0);
    ASSERT_EQ(run_vorlin(dir, {"--build", "A.MRW"}).status, 0);
    const std::string preview = slurp(dir / "~PREVIEW.VLN");
    ASSERT_FALSE(preview.empty());
    std::ofstream(dir / "~mrw.pak") << "the user's pack";
    const fs::path silent = dir / "windows" / "~null.wav";
    std::ofstream(silent) << "the user's sound";

    const std::vector<std::vector<std::string>> runs = {
        {"--render", "A.VLN", "--frames", "frames"},
        {"--snapshot", "card.png", "A.VLN"},
        {"--snapshot", "composer.png"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Outcome r = run_vorlin(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(slurp(dir / "~PREVIEW.VLN"), preview);
        EXPECT_EQ(slurp(dir / "~mrw.pak"), "the user's pack");
        EXPECT_EQ(slurp(silent), "the user's sound");
    }
    // A silent sound the run wrote itself is gone at its end.
    fs::remove(silent);
    EXPECT_EQ(run_vorlin(dir, runs[0]).status, 0);
    EXPECT_FALSE(fs::exists(silent));
}

// A window rectangle of 100 000 000 pixels in the settings asked for more
// memory than there is; it is held to the (headless) screen.
TEST_F(Program, AHugeSavedRectangleIsHeldToTheScreen)
{
    const fs::path dir = env.dir();
    std::ofstream(dir / "win.ini") << "[Mirawen]\nw_left=0\nw_top=0\nw_right=100000000\nw_bottom=100000000\n";
    const Outcome r = run_vorlin(dir, {"--snapshot", "huge.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto picture = platform::read_png((dir / "huge.png").string());
    ASSERT_TRUE(picture);
    EXPECT_LE(picture->width(), 1024);
    EXPECT_LE(picture->height(), 768);
}

} // namespace
