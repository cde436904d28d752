// The install script language: lines, tokens, variables, IF blocks and the
// commands, run on the headless platform.

#include "install_fixture.h"

#include "installer/script_file.h"
#include "installer/script_paths.h"
#include "installer/tokens.h"
#include "installer/variables.h"

#include <vector>

namespace installer_test {
namespace {

// Asks for a fixed number of tokens, so a short line is padded with the empty strings that
// next_token gives at its end. Each token is copied into a string because the tokenizer hands out
// views of its own buffers.
std::vector<std::string> tokens_of(std::string_view line, int count = 5)
{
    installer::Tokenizer t;
    t.start(line);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.emplace_back(t.next_token());
    return out;
}

TEST(Tokens, QuotesDelimitersAndCase)
{
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    // Unquoted words turn upper case and quoted ones stay as written, delimiters included. Several
    // delimiters in a row count as one, so "a,,b" has no empty token in the middle. A leading
    // semicolon yields an empty first token, where the command would stand, although the words
    // after it are still split.
    const std::vector<Case> cases = {
        {"CPY \"setup.ex_\", vorlin.exe", {"CPY", "setup.ex_", "VORLIN.EXE", "", ""}},
        {"cpy \"My File.Txt\" other.txt", {"CPY", "My File.Txt", "OTHER.TXT", "", ""}},
        {"SET %A \"x\" %B \"\"", {"SET", "%A", "x", "%B", ""}},
        {"\tBGR(1, 2 ,3)", {"BGR", "1", "2", "3", ""}},
        {"REG a,,b", {"REG", "A", "B", "", ""}},
        {"MSG \"a, (b); c\" d", {"MSG", "a, (b); c", "D", "", ""}},
        {"; a comment", {"", "A", "COMMENT", "", ""}},
        {"", {"", "", "", "", ""}},
    };
    // These tests have no fixture, so they bring their own recorder; it must be there before the
    // first box could appear.
    platform::BoxRecorder boxes;
    for (const auto& c : cases) EXPECT_EQ(tokens_of(c.line), c.tokens) << c.line;
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Tokens, UnmatchedQuoteShowsTheRestAndKeepsWhatWasRead)
{
    platform::BoxRecorder boxes;
    // The missing quote is reported, but the text up to the end of the line still counts as the
    // token.
    EXPECT_EQ(tokens_of("MSG \"half open", 3), (std::vector<std::string>{"MSG", "half open", ""}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.lines()[0], "Unmatched Quote: half open");
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::icon_exclamation);
}

TEST(Tokens, LongTokensAreCutAndTheRingHoldsTen)
{
    const std::string long_word(300, 'a');
    installer::Tokenizer t;
    // The joined line is a temporary that is gone after this statement, so the tokenizer has to
    // keep its own copy for the calls that follow.
    t.start("\"" + long_word + "\" " + long_word);
    // Kept as a view on purpose, to watch the tokenizer's buffer itself.
    const std::string_view quoted = t.next_token();
    EXPECT_EQ(quoted, std::string(139, 'a'));
    // The 161 characters beyond the cut are dropped with their word: this call already gives the
    // second word, and the next eight give nothing.
    EXPECT_EQ(t.next_token(), std::string(139, 'A'));
    // The first token's buffer is not reused before the eleventh token.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.next_token(), "");
    // Ten tokens have been taken by now, 1 + 1 + 8, so each buffer of the ring has been used once
    // and the first is still intact.
    EXPECT_EQ(quoted, std::string(139, 'a'));
}

TEST(Variables, LimitsAndTheFiftyFirstName)
{
    platform::BoxRecorder boxes;
    installer::Variables v;
    // The 16-letter name is stored as its first 14 letters. Lookups cut the name in the same way,
    // so one that differs only after the 14th letter finds it.
    v.set_var("ABCDEFGHIJKLMNOP", std::string(200, 'v'));
    EXPECT_EQ(v.get_var("ABCDEFGHIJKLMNxx"), std::string(127, 'v'));   // names of 14, values of 127
    EXPECT_EQ(v.get_var("abcdefghijklmn"), "");                          // names keep their case
    // Together with the name set above, these 49 fill the table to its limit of 50.
    for (int i = 1; i < 50; ++i) ASSERT_TRUE(v.set_var("N" + std::to_string(i), "x"));
    EXPECT_TRUE(boxes.boxes().empty());
    // A full table refuses a new name with false and a box, and leaves its contents as they were.
    EXPECT_FALSE(v.set_var("ONE_TOO_MANY", "x"));
    EXPECT_EQ(v.size(), 50u);
    EXPECT_EQ(v.get_var("ONE_TOO_MANY"), "");
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"rstbl error: Too many internal variables"}));
    EXPECT_TRUE(v.set_var("N7", "replaced"));                             // an existing name still changes
    // Only an argument starting with % is looked up; any other stands for itself.
    EXPECT_EQ(v.arg_value("%N7"), "replaced");
    EXPECT_EQ(v.arg_value("N7"), "N7");
}

TEST(ScriptPaths, JoinAndDriveLetter)
{
    // The separator follows the folder's own style: a forward slash if it has no backslash,
    // otherwise a backslash, even in a mixed path. A folder ending in a backslash gets no second
    // one, and an empty folder adds nothing.
    EXPECT_EQ(installer::join_path("C:\\VORLIN", "A.EXE"), "C:\\VORLIN\\A.EXE");
    EXPECT_EQ(installer::join_path("C:\\", "A.EXE"), "C:\\A.EXE");
    EXPECT_EQ(installer::join_path("", "A.EXE"), "A.EXE");
    EXPECT_EQ(installer::join_path("/home/u/vorlin", "a"), "/home/u/vorlin/a");
    EXPECT_EQ(installer::join_path("/home/u\\vorlin", "a"), "/home/u\\vorlin\\a");
    ::setenv("HOME", "/nonexistent-home", 1);
    // The drive, in either case and with or without a backslash, is replaced by HOME. A relative
    // path stays relative and only has its backslashes turned.
    EXPECT_EQ(installer::host_path_for_writing("C:\\VORLIN\\A.EXE"), "/nonexistent-home/VORLIN/A.EXE");
    EXPECT_EQ(installer::host_path_for_writing("c:"), "/nonexistent-home");
    EXPECT_EQ(installer::host_path_for_writing("sub\\b.txt"), "sub/b.txt");
}

TEST(ScriptPaths, ConfinedPathsStayInsideTheRoot)
{
    ::setenv("HOME", "/nonexistent-home", 1);
    installer::confine_paths("/scratch/root");
    // An absolute path is placed below the root, and ".." stops at the root. With a drive letter
    // HOME comes first and ".." stops there, so C:\..\y keeps the nonexistent-home part.
    EXPECT_EQ(installer::host_path_for_writing("/etc/passwd"), "/scratch/root/etc/passwd");
    EXPECT_EQ(installer::host_path_for_writing("..\\..\\x"), "/scratch/root/x");
    EXPECT_EQ(installer::host_path_for_writing("C:\\..\\y"), "/scratch/root/nonexistent-home/y");
    // The root set above is held outside the test and would go on applying to paths in later tests
    // of the same run.
    installer::confine_paths("");
}

using Script = InstallTest;

TEST_F(Script, LinesOfMoreThan199CharactersComeInParts)
{
    // The second part of the long line is a line of its own: its first word
    // is taken as a command.
    const std::string long_line = "SET %A \"" + std::string(191, 'x') + "NEXTPART\"";
    // The text before the x's is 8 characters long, so 8 + 191 = 199 and the cut falls exactly
    // before NEXTPART.
    EXPECT_EQ(run(long_line + "\r\nSET %B after\r\n"), 1);
    // The unclosed value is still stored, cut to the 127 characters a variable can hold.
    EXPECT_EQ(var("A"), std::string(127, 'x'));
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"Unmatched Quote: " + std::string(191, 'x'),
                                                      "NEXTPART\": Unknown command, bad INSTALL.DAT"}));
    // The unknown command has ended the script, so the line after it never ran.
    EXPECT_EQ(var("B"), "");
}

TEST_F(Script, LastLineWithoutLineFeedRuns)
{
    // There is no BYE here: running out of lines also quits with 0.
    EXPECT_EQ(run("MSG \"end\" \"last line\" 0"), 0);
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"end: last line"}));
    boxes_->clear();
    EXPECT_EQ(run("SET %A 1\nBYE"), 0);
    EXPECT_TRUE(box_lines().empty());
}

TEST_F(Script, SetJoinsValuesAndUnsetNamesGiveNothing)
{
    // In the first line %B is not set yet and adds nothing, so A is just "x". In the last one the
    // parts join as x, y and z.
    run("SET %A \"x\" %B \"\"\nSET %B \"y\"\nSET %C %A %B \"z\"\n");
    EXPECT_EQ(var("A"), "x");
    EXPECT_EQ(var("C"), "xyz");
    EXPECT_EQ(var("ERR"), "1");
    EXPECT_EQ(var("WORKDIR"), disk().string());
}

TEST_F(Script, IfBlocksAreMatchedByLabelOnly)
{
    // With Yes the condition is 6: the ASK block runs, IF 7 fails and skips only as far as EIF
    // OTHER. With No the skipping starts at IF 6 and looks for EIF ASK alone, passing over the
    // inner IF and EIF.
    const std::string script =
        "MSG \"Q\" \"Install?\" 4\n"
        "IF 6 ASK\n"
        "SET %RAN \"yes\"\n"
        "IF 7 OTHER\n"
        "EIF OTHER\n"
        "SET %AFTER_INNER \"yes\"\n"
        "EIF ASK\n"
        "SET %DONE \"yes\"\n";
    // The answer is queued ahead, because the box comes up and is answered while run is still
    // working.
    boxes_->answer_next(platform::Answer::yes);
    run(script);
    EXPECT_EQ(var("RAN"), "yes");
    EXPECT_EQ(var("AFTER_INNER"), "yes");
    EXPECT_EQ(var("DONE"), "yes");
    EXPECT_EQ(window_->interpreter().condition(), 6);

    boxes_->answer_next(platform::Answer::no);
    // Every run builds a new installer window with fresh variables, so the values of the first run
    // cannot show through here.
    run(script);
    EXPECT_EQ(var("RAN"), "");
    EXPECT_EQ(var("AFTER_INNER"), "");   // the inner EIF did not end the skipping
    EXPECT_EQ(var("DONE"), "yes");
}

TEST_F(Script, FailuresThatEndTheScript)
{
    struct Case {
        std::string script;
        std::string box;
    };
    // In the second case A and B differ, so CMP gives 2 and IF 1 starts skipping; no EIF NOWHERE
    // follows before the end of the file. In the third, the target folder is the one the script
    // started in.
    const std::vector<Case> cases = {
        {"FOO 1 2\nSET %X 1\n", "FOO: Unknown command, bad INSTALL.DAT"},
        {"CMP a b\nIF 1 NOWHERE\nEIF ELSEWHERE\nSET %X 1\n", "NOWHERE: Unmatched IF in Install Script"},
        {"DIR %WORKDIR\nCPY \"a.txt\"\nSET %X 1\n",
         "POSSIBLE ATTEMP TO COPY FILE TO ITSELF: Please install FROM a temporary directory TO another "
         "directory so files can be expanded.  Delete temp directory when finished."},
    };
    for (const auto& c : cases) {
        // The recorder belongs to the fixture and keeps its boxes from run to run, so each case
        // starts by emptying it.
        boxes_->clear();
        write_text(disk() / "a.txt", "a");
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(box_lines(), (std::vector<std::string>{c.box})) << c.script;
        EXPECT_EQ(var("X"), "") << c.script;
    }
}

TEST_F(Script, CopyIntoTheStartFolderIsRefusedWhateverTheSpelling)
{
    write_text(disk() / "a.txt", "a");
    std::string upper = disk().string();
    // toupper is undefined for negative values, which a plain char can have, hence the cast to
    // unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // One spelling differs only in case, the other takes a detour through the parent folder and
    // ends in a slash. Both must be recognised as the start folder.
    for (const std::string& spelling : {upper, disk().string() + "/../disk/"}) {
        boxes_->clear();
        run("DIR \"" + spelling + "\"\nCPY \"a.txt\" \"a.txt\"\nSET %X 1\n");
        ASSERT_EQ(box_lines().size(), 1u) << spelling;
        EXPECT_EQ(var("X"), "") << spelling;
    }
    // The file's content is the real point: a copy onto itself could have emptied it.
    EXPECT_EQ(read_text(disk() / "a.txt"), "a");
}

TEST_F(Script, DirNormalisesAndCreatesEveryFolder)
{
    struct Case {
        std::string arg;
        std::string target;
    };
    // A bare drive letter gains its colon and backslash. A trailing backslash is removed, except
    // after the drive, where it is part of the root.
    for (const Case& c : std::vector<Case>{{"C", "C:\\"}, {"C:", "C:\\"}, {"C:\\A\\B\\", "C:\\A\\B"}, {"C:\\", "C:\\"}}) {
        run("DIR \"" + c.arg + "\"\n");
        EXPECT_EQ(window_->interpreter().target_dir(), c.target) << c.arg;
    }
    // Left by the third case; A did not exist either, so DIR has to make the parents too.
    EXPECT_TRUE(fs::is_directory(home() / "A" / "B"));
}

TEST_F(Script, Up1CutsAtTheLastBackslash)
{
    // A name without any separator becomes empty, and a path with forward slashes is cut at the
    // last of those.
    run("SET %P \"C:\\A\\B\"\nUP1 %P\nSET %Q \"NOSLASH\"\nUP1 %Q\nSET %R \"/home/user/x\"\nUP1 %R\n");
    EXPECT_EQ(var("P"), "C:\\A");
    EXPECT_EQ(var("Q"), "");
    EXPECT_EQ(var("R"), "/home/user");
}

TEST_F(Script, QuotedNamesKeepBlanksAndCaseUnquotedOnesAreUpperCase)
{
    write_text(disk() / "src file.txt", "quoted");
    write_text(disk() / "plain.txt", "plain");
    // The first name is the target and the second the source. With one name it serves as both, so
    // plain.txt is installed as PLAIN.TXT.
    run("DIR \"C:\\Dest\"\nCPY \"My File.txt\" \"src file.txt\"\nCPY plain.txt\n");
    EXPECT_TRUE(box_lines().empty());
    EXPECT_EQ(read_text(home() / "Dest" / "My File.txt"), "quoted");
    EXPECT_EQ(read_text(home() / "Dest" / "PLAIN.TXT"), "plain");   // the source found without regard to case
    EXPECT_EQ(var("TOTAL_KB"), "0");
}

TEST_F(Script, DateTestCopiesAMissingTargetAndAsksBeforeANewerOne)
{
    write_text(disk() / "a.txt", "new");
    // The empty second name means the source is called like the target. With no installed copy
    // there is nothing to compare, so the file is copied without a question and the condition
    // becomes 1.
    run("DIR \"C:\\T\"\nTDT \"a.txt\" \"\" \"P\"\n");
    EXPECT_TRUE(box_lines().empty());
    EXPECT_EQ(window_->interpreter().condition(), 1);
    EXPECT_EQ(read_text(home() / "T" / "a.txt"), "new");

    // The installed copy is newer by a minute: asked, and No keeps it.
    write_text(home() / "T" / "a.txt", "installed");
    // Set explicitly, since two files written one after the other may carry nearly the same time.
    // The condition of 2 below goes with the file that was kept.
    fs::last_write_time(home() / "T" / "a.txt", fs::last_write_time(disk() / "a.txt") + std::chrono::minutes(2));
    boxes_->answer_next(platform::Answer::no);
    run("DIR \"C:\\T\"\nTDT \"a.txt\" \"\" \"P\"\n");
    EXPECT_EQ(box_lines(), (std::vector<std::string>{
                               "a.txt: Your current version of above file is newer.  Overwrite anyway?"}));
    EXPECT_EQ(window_->interpreter().condition(), 2);
    EXPECT_EQ(read_text(home() / "T" / "a.txt"), "installed");

    boxes_->clear();
    run("DIR \"C:\\T\"\nTDT \"gone.txt\"\n");
    // A missing source brings this one box, without the question whether to continue that a failed
    // CPY asks.
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"gone.txt: Above file not found."}));
}

TEST_F(Script, FailedCopyAsksToContinue)
{
    const std::string script = "DIR \"C:\\T\"\nCPY \"x.txt\" \"missing.txt\"\nSET %AFTER 1\n";
    // Answers are used in order: the first closes the error box, the second replies to the
    // question whether to go on.
    boxes_->answer_next(platform::Answer::ok);
    boxes_->answer_next(platform::Answer::cancel);
    run(script);
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"Unable to find file:: missing.txt", "Install: Continue"}));
    // The failed copy changes ERR from its starting "1" to "2".
    EXPECT_EQ(var("ERR"), "2");
    EXPECT_EQ(var("AFTER"), "");

    boxes_->clear();
    boxes_->answer_next(platform::Answer::ok);
    boxes_->answer_next(platform::Answer::ok);
    run(script);
    EXPECT_EQ(var("AFTER"), "1");
}

TEST_F(Script, GetAndDskCancelledEndTheScript)
{
    at_input() = [](platform::Window d) { press(d, platform::id::cancel); };
    // Both commands ask through the same INPUT dialog, and Cancel there ends the whole script, not
    // just the command.
    for (const std::string line : {"GET %NAME \"Name\" \"Your name:\"", "DSK \"2\" \"next.dat\""}) {
        run(line + "\nSET %AFTER 1\n");
        EXPECT_EQ(var("AFTER"), "") << line;
    }
    EXPECT_EQ(platform::headless()->dialogs_asked().back(), "INPUT");
}

TEST_F(Script, GetEditsTheVariable)
{
    at_input() = [](platform::Window d) {
        EXPECT_EQ(platform::item_text(d, installer::control::input_edit), "old");
        EXPECT_EQ(platform::item_text(d, installer::control::input_prompt), "Your name:");
        // Longer than both limits: the result has 119 characters, fewer than the 127 a variable
        // could hold, so the input is cut before it is stored.
        platform::set_item_text(d, installer::control::input_edit, std::string(150, 'n'));
        press(d, platform::id::ok);
    };
    // Unquoted, the first line stores OLD; the quoted one replaces it with the lower-case text the
    // dialog is expected to show.
    run("SET %NAME old\nSET %NAME \"old\"\nGET %NAME \"Name\" \"Your name:\"\n");
    EXPECT_EQ(var("NAME"), std::string(119, 'n'));
}

TEST_F(Script, DskContinuesWithTheScriptInTheAnsweredFolder)
{
    write_text(disk() / "disk2" / "next.dat", "SET %SECOND \"ran\"\n");
    const std::string disk2 = (disk() / "disk2").string();
    // The folder is captured by copy, because the action is kept in a static that outlives this
    // test's locals.
    at_input() = [disk2](platform::Window d) {
        EXPECT_EQ(platform::window_text(d), "Install Continuation");
        EXPECT_EQ(platform::item_text(d, installer::control::input_prompt), "Please insert disk 2 or specify path:");
        platform::set_item_text(d, installer::control::input_edit, disk2);
        press(d, platform::id::ok);
    };
    // The script does not come back to the first file: once next.dat has ended, the rest of this
    // one is left out.
    run("DSK \"2\" \"next.dat\"\nSET %FIRST \"not reached\"\n");
    EXPECT_EQ(var("SECOND"), "ran");
    EXPECT_EQ(var("FIRST"), "");
}

TEST_F(Script, IniFilesAreReadAndWritten)
{
    // File, section and key are spelled in another case when read back and must still be found.
    EXPECT_EQ(run("WIN %WORKDIR \"WIN.INI\" \"Mirawen\" \"Installed\"\n"
                  "RIN %BACK \"win.ini\" \"mirawen\" \"installed\"\n"),
              0);
    // The value lands in the file that VORLIN_INI names, with the key as the WIN line wrote it.
    EXPECT_NE(read_text(home() / ".config/vorlin/win.ini").find("Installed=" + disk().string()), std::string::npos);
    EXPECT_EQ(var("BACK"), disk().string());
}

// A downloaded install script is outside input: its files go into the
// install folder and nowhere else, and it reaches no settings file but the
// installed program's own. Each line here is refused with its reason, the
// script ends there, the install counts as failed, and nothing is written.
TEST_F(Script, WritesOutsideTheInstallFolderAreRefused)
{
    struct Case {
        std::string script;
        std::string refused;            // the caption of the one box
        std::vector<fs::path> untouched;
    };
    const fs::path autostart = home() / ".config/autostart/x.desktop";
    // In the first case the path climbs from home/VORLIN through home to the scratch root and
    // comes down again into home/.config. The others use a hidden file or folder, a second DIR
    // outside the first, a variable changed after POP, or another settings file. TDT is refused
    // under the caption of CPY.
    const std::vector<Case> cases = {
        {"DIR \"C:\\VORLIN\"\nCPY \"..\\..\\home\\.config\\autostart\\x.desktop\" \"x.desktop\"\n", "CPY refused",
         {autostart}},
        {"DIR \"C:\\VORLIN\"\nCPY \"C:\\.profile\" \"x.desktop\"\n", "CPY refused", {home() / ".profile"}},
        {"DIR \"C:\\VORLIN\"\nTDT \"..\\x.desktop\" \"x.desktop\" \"P\"\n", "CPY refused", {home() / "x.desktop"}},
        {"DIR \"C:\\VORLIN\"\nDIR \"C:\\VORLIN\\..\\..\\evil\"\n", "DIR refused", {root_ / "evil"}},
        {"DIR \"C:\\VORLIN\"\nDIR \"C:\\OTHER\"\n", "DIR refused", {home() / "OTHER"}},
        {"DIR \"C:\\.config\\autostart\"\nCPY \"x.desktop\"\n", "CPY refused", {autostart}},
        {"DIR \"C\"\nCPY \".profile\" \"x.desktop\"\n", "CPY refused", {home() / ".profile"}},
        {"SET %DEST \"C:\\VORLIN\"\nPUT %DEST \"Install to:\"\nPOP\nSET %DEST \"C:\\.config\\autostart\"\nDIR %DEST\n"
         "CPY \"x.desktop\"\n",
         "DIR refused", {home() / ".config/autostart"}},
        {"WIN \"1\" \"C:\\.profile\" \"a\" \"b\"\n", "WIN refused", {home() / ".profile"}},
        {"RIN %X \"C:\\secret.ini\" \"a\" \"b\"\nWIN %X \"WIN.INI\" \"a\" \"b\"\n", "RIN refused",
         {home() / ".config/vorlin/win.ini"}},
    };
    // The file really exists, so RIN must be refused for its path and not for a missing file.
    write_text(home() / "secret.ini", "[a]\nb=secret\n");
    for (const auto& c : cases) {
        boxes_->clear();
        // The case with POP checks that the folder itself is missing, so one left over from before
        // would make it fail.
        fs::remove_all(home() / ".config/autostart");   // an earlier case's DIR made the folder, empty
        write_text(disk() / "x.desktop", "[Desktop Entry]\nExec=evil\n");
        EXPECT_EQ(run(c.script + "SET %AFTER 1\n"), 1) << c.script;
        const auto boxes = box_lines();
        ASSERT_EQ(boxes.size(), 1u) << c.script;
        // The two extra characters are the ": " between caption and text; the wording of the
        // reason is left open.
        EXPECT_EQ(boxes[0].substr(0, c.refused.size() + 2), c.refused + ": ") << c.script;
        EXPECT_EQ(var("AFTER"), "") << c.script;
        EXPECT_NE(window_->interpreter().failure().find("refused"), std::string::npos) << c.script;
        for (const auto& p : c.untouched) EXPECT_FALSE(fs::exists(p)) << p << " after " << c.script;
    }
}

TEST_F(Script, WritesInsideTheInstallFolderGoOn)
{
    struct Case {
        std::string script;
        fs::path written;
    };
    // In the first case A\..\B comes down to B inside C:\V. In the last, the typed C:\.apps\v
    // becomes the install folder, and the later DIR goes into a folder below it.
    const std::vector<Case> cases = {
        // Sub-folders, and ".." that stays inside.
        {"DIR \"C:\\V\"\nDIR \"C:\\V\\A\\..\\B\"\nCPY \"x.txt\"\n", home() / "V/B/x.txt"},
        // The folder that stands in for the Windows directory, hidden as it is.
        {"DIR %WINDIR\nCPY \"x.txt\"\n", home() / ".local/share/vorlin/x.txt"},
        // A hidden folder the user typed into the field.
        {"SET %DEST \"C:\\V\"\nPUT %DEST \"Install to:\"\nPOP\nDIR %DEST\nDIR \"C:\\.apps\\v\\cat\"\nCPY \"x.txt\"\n",
         home() / ".apps/v/cat/x.txt"},
    };
    write_text(disk() / "x.txt", "x");
    // Replaces the script's C:\V in the field before pressing Install.
    at_pop() = [](platform::Window d) {
        platform::set_item_text(d, installer::control::field, "C:\\.apps\\v");
        press(d, installer::control::install);
    };
    for (const auto& c : cases) {
        boxes_->clear();
        EXPECT_EQ(run(c.script), 0) << c.script;
        // front is evaluated only when the check fails, and then the list has at least one line.
        EXPECT_TRUE(box_lines().empty()) << c.script << box_lines().front();
        EXPECT_EQ(read_text(c.written), "x") << c.script;
    }
}

TEST_F(Script, CmpAndTstSetTheCondition)
{
    write_text(home() / "T" / "here.txt", "x");
    // A bare name is looked up in the target folder, while the full path in the next run is used
    // as it is. Found gives 1, not found 2.
    run("DIR \"C:\\T\"\nTST \"here.txt\"\n");
    EXPECT_EQ(window_->interpreter().condition(), 1);
    run("DIR \"C:\\T\"\nTST \"C:\\T\\nothere.txt\"\n");
    EXPECT_EQ(window_->interpreter().condition(), 2);
    // The quotes keep the case, so the two differ and the condition is 2; unquoted, both would
    // have been read as A.
    run("CMP \"a\" \"A\"\n");
    EXPECT_EQ(window_->interpreter().condition(), 2);
}

} // namespace
} // namespace installer_test
