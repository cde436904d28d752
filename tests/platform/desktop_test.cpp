// The open-file dialog's script and quiet boxes, programs whose output is
// read, and how the text editor is chosen.
#include "platform/desktop.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Command = std::vector<std::string>;

TEST(FileDialog, PatternsOfAPreset)
{
    EXPECT_EQ(platform::split_patterns("*.gif;*.bmp"), (std::vector<std::string>{"*.gif", "*.bmp"}));
    EXPECT_EQ(platform::split_patterns("*.*"), (std::vector<std::string>{"*.*"}));
    // Empty pieces, as from a semicolon at either end, give no pattern.
    EXPECT_EQ(platform::split_patterns(";*.mrw;"), (std::vector<std::string>{"*.mrw"}));
}

TEST(Process, OutputOfAProgramIsReadAndAFailureIsNothing)
{
    // printf uses its format again for each further argument, so "a b" followed by one bar shows
    // that it arrived as a single argument.
    EXPECT_EQ(platform::read_program_output("printf", {"%s|", "a b", "c"}), "a b|c|");
    EXPECT_EQ(platform::read_program_output("printf", {"0123456789"}, 4), "0123");
    // This program does run, but its exit status is not zero, and that counts as no output.
    EXPECT_FALSE(platform::read_program_output("false", {}));
    EXPECT_FALSE(platform::read_program_output("no-such-program-of-vorlin", {}));
}

// Programs started to run on their own leave no zombie behind, however
// soon they end.
TEST(Process, AProgramStartedOnItsOwnLeavesNoZombie)
{
    ASSERT_TRUE(platform::start_program("true", {}));
    // A start counts as successful once the program runs, whatever status it ends with.
    ASSERT_TRUE(platform::start_program("sh", {"-c", "exit 3"}));
    EXPECT_FALSE(platform::start_program("no-such-program-of-vorlin", {}));
    ::usleep(300'000);
    int zombies = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        // Entries of /proc that are no process have no such file, and a process may end during the
        // walk; both are passed over.
        if (!std::getline(stat, line)) continue;
        // The program's name stands in parentheses and may itself hold spaces or parentheses, so
        // the fields are counted from the last one. In "12 (a b) Z 7" the rest is "Z 7": the
        // state, then the parent.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state == 'Z') ++zombies;
    }
    EXPECT_EQ(zombies, 0);
}

// Opening a file with the desktop's application and hearing back: an opener
// that fails at once (no browser for the User's Guide) answers false, one
// that succeeds or is still at work answers true.
TEST(Process, OpenAndCheckHearsTheOpenersAnswer)
{
    const std::filesystem::path bin = std::filesystem::path(PLATFORM_SCRATCH) / "opener-bin";
    std::filesystem::create_directories(bin);
    const char* old_path = std::getenv("PATH");
    // Copied before PATH changes, since the pointer from getenv may not outlast that.
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
    struct Case {
        const char* script;
        bool answer;
    };
    // The last script is still asleep when the waiting time given below is over, so it stands for
    // an opener still at work.
    for (const Case c : {Case{"exit 3", false}, Case{"exit 0", true}, Case{"sleep 5", true}}) {
        {
            // The unnamed stream closes at the end of the statement, so the script is complete
            // before it is run.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << c.script << "\n";
        }
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        EXPECT_EQ(platform::shell_open_and_check("/nowhere/guide.html", 500), c.answer) << c.script;
    }
    ::setenv("PATH", saved.c_str(), 1);
}

// Clears the variables that choose an editor, so that the settings of whoever runs the tests
// cannot decide the outcome, and restores them after each test.
class TextEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"VISUAL", "EDITOR", "TERMINAL"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, so that TearDown unsets it again and does not
            // leave it empty.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            ::unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TextEditor, VisualThenEditorInATerminalThenTheDesktop)
{
    const std::string path = "/cards/my card;rm -rf.MRW";
    {
        platform::ProgramRecorder programs;
        ::setenv("VISUAL", "gedit --new-window", 1);
        ::setenv("EDITOR", "vi", 1);
        EXPECT_TRUE(platform::open_in_text_editor(path));
        // The variable's value is split at its spaces, but the path, with its space and semicolon,
        // stays one argument.
        EXPECT_EQ(programs.started(), (std::vector<Command>{{"gedit", "--new-window", path}}));
    }
    {
        platform::ProgramRecorder programs;
        ::unsetenv("VISUAL");
        ::setenv("TERMINAL", "xterm", 1);
        EXPECT_TRUE(platform::open_in_text_editor(path));
        // An editor from EDITOR is run inside the terminal program, unlike one from VISUAL above.
        EXPECT_EQ(programs.started(), (std::vector<Command>{{"xterm", "-e", "vi", path}}));
    }
    {
        // No editor variable: the desktop's application for plain text, else xdg-open.
        platform::ProgramRecorder programs;
        ::unsetenv("EDITOR");
        EXPECT_TRUE(platform::open_in_text_editor(path));
        ASSERT_FALSE(programs.started().empty());
        // The recorder was given no answer for xdg-mime, so no default application is found and
        // xdg-open is the last resort.
        EXPECT_EQ(programs.started().back(), (Command{"xdg-open", path}));
        EXPECT_EQ(programs.queried().front(), (Command{"xdg-mime", "query", "default", "text/plain"}));
    }
    {
        // With false, every start is reported as failed.
        platform::ProgramRecorder programs(false);
        EXPECT_FALSE(platform::open_in_text_editor(path)) << "nothing could be started";
    }
}

TEST(Desktop, DefaultApplicationIsOneEntryName)
{
    platform::ProgramRecorder programs;
    programs.set_output("xdg-mime", "gimp.desktop\n");
    EXPECT_EQ(platform::default_application("image/bmp"), "gimp.desktop");
    // Each recorder is made while the earlier ones still exist, and the newest one answers.
    platform::ProgramRecorder nothing;
    nothing.set_output("xdg-mime", "\n");
    EXPECT_FALSE(platform::default_application("image/bmp"));
    platform::ProgramRecorder climbing;
    // Only a bare entry name is accepted; one with folders in it counts as no answer.
    climbing.set_output("xdg-mime", "../../evil.desktop\n");
    EXPECT_FALSE(platform::default_application("image/bmp"));
}

} // namespace
