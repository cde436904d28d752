// Program groups and file types: the command texts the group dialog leads
// to, and the XDG files they become, checked with the desktop's own tools.

#include "install_fixture.h"

#include "installer/file_types.h"
#include "installer/program_groups.h"

#include "platform/list_box.h"

#include <cstdio>
#include <vector>

namespace installer_test {
namespace {

// Runs a command and gives its standard output without the final line feed.
std::string output_of(const std::string& command)
{
    std::string out;
    // A failed popen gives an empty string, and the exit status from pclose is dropped, so a
    // broken command shows up only as text that differs from the expected one. Output longer than
    // the buffer arrives in pieces of at most 511 characters and is joined here.
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Lists regular files at any depth, in no particular order, so callers count them or check each by
// itself.
std::vector<fs::path> files_under(const fs::path& dir)
{
    std::vector<fs::path> files;
    // The iterator would throw on a missing folder. Counting it as empty lets a test ask about a
    // folder that was never created.
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

using Groups = InstallTest;

// Shared by the tests below. The first item has an icon and the second an empty one, and the
// quotes keep the captions in mixed case, since unquoted words are read as upper case.
const std::string items =
    "DIR \"C:\\VORLIN\"\n"
    "GRP \"Vorlin\"\n"
    "ITM \"VORLIN\" \"Vorlin\" \"VORLIN.SVG\"\n"
    "ITM \"README.TXT\" \"Read me\" \"\"\n";

TEST_F(Groups, NewGroupIsCreatedBeforeEachItem)
{
    // The recorder must exist before the script runs. The commands still take effect while it
    // listens, which is why the files can be checked afterwards.
    installer::GroupCommandRecorder sent;
    run(items);
    // Each item is preceded by its own CreateGroup, so creating the same group a second time has
    // to leave the first item in place. Program and icon names are joined to the DIR folder, but
    // the empty icon of the second item stays empty instead of becoming the bare folder.
    EXPECT_EQ(sent.commands(), (std::vector<std::string>{
                                   "[CreateGroup(\"Vorlin\")]",
                                   "[AddItem(\"C:\\VORLIN\\VORLIN\",\"Vorlin\",\"C:\\VORLIN\\VORLIN.SVG\",0)]",
                                   "[CreateGroup(\"Vorlin\")]",
                                   "[AddItem(\"C:\\VORLIN\\README.TXT\",\"Read me\",\"\",0)]",
                               }));
    EXPECT_EQ(platform::headless()->dialogs_asked().back(), "GRPDLG");
    const auto entries = files_under(data_home() / "applications" / "vorlin");
    ASSERT_EQ(entries.size(), 2u);
    // The captions decide the file names: "Read me" becomes read-me.desktop. The validator returns
    // 0 only for a file that exists and follows the format.
    for (const auto& e : {data_home() / "applications/vorlin/vorlin.desktop",
                          data_home() / "applications/vorlin/read-me.desktop",
                          data_home() / "desktop-directories/vorlin.directory"}) {
        EXPECT_EQ(std::system(("desktop-file-validate --no-hints '" + e.string() + "'").c_str()), 0) << e;
    }
    const std::string entry = read_text(data_home() / "applications/vorlin/vorlin.desktop");
    // Drive C: stands for HOME, so C:\VORLIN\VORLIN ends up as home/VORLIN/VORLIN. The line feed
    // in the searched text makes sure nothing follows the quoted path.
    EXPECT_NE(entry.find("Exec=\"" + (home() / "VORLIN/VORLIN").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=" + (home() / "VORLIN/VORLIN.SVG").string() + "\n"), std::string::npos) << entry;
    // An empty icon must leave the key out altogether. read_text also gives an empty string for a
    // missing file, so it is the validation above that shows this entry exists.
    EXPECT_EQ(read_text(data_home() / "applications/vorlin/read-me.desktop").find("Icon="), std::string::npos);
    const std::string menu = read_text(config_home() / "menus/applications-merged/vorlin.menu");
    EXPECT_NE(menu.find("<Name>Vorlin</Name>"), std::string::npos);
    EXPECT_EQ(read_text(data_home() / "desktop-directories/vorlin.directory"),
              "[Desktop Entry]\nType=Directory\nName=Vorlin\n");
}

TEST_F(Groups, ExistingGroupIsShownBeforeEachItem)
{
    // Both groups are made before the script starts, so that the dialog has existing groups to
    // list.
    ASSERT_TRUE(installer::execute_group_command("[CreateGroup(\"Games\")]"));
    ASSERT_TRUE(installer::execute_group_command("[CreateGroup(\"Vorlin\")]"));
    at_group() = [](platform::Window d) {
        const platform::Window list = platform::dialog_item(d, installer::control::group_list);
        // ASSERT_EQ returns from the enclosing function, here the lambda alone, which therefore
        // has to return void. The test body goes on after such a failure.
        ASSERT_EQ(platform::list_count(list), 2);
        // The name from the script's GRP line is filled in first; picking a row then replaces it
        // with that row's name.
        EXPECT_EQ(platform::item_text(d, installer::control::group_name), "Vorlin");
        ASSERT_TRUE(platform::headless()->pick_list_item(list, 0));   // "Games", sorted first
        EXPECT_EQ(platform::item_text(d, installer::control::group_name), "Games");
        press(d, platform::id::ok);
    };
    // Created after the two setup commands, so it holds only what the script sends: two commands
    // for each of two items.
    installer::GroupCommandRecorder sent;
    run(items);
    ASSERT_EQ(sent.commands().size(), 4u);
    // Picking an existing group sends ShowGroup where a new one would send CreateGroup, again
    // before each item. Positions 0 and 2 are those commands; 1 and 3 are the items.
    EXPECT_EQ(sent.commands()[0], "[ShowGroup(\"Games\",1)]");
    EXPECT_EQ(sent.commands()[2], "[ShowGroup(\"Games\",1)]");
    EXPECT_EQ(files_under(data_home() / "applications" / "games").size(), 2u);
    EXPECT_EQ(window_->interpreter().group().index, 0);
}

TEST_F(Groups, SkipMakesLaterItemsDoNothing)
{
    // Cancel in the group dialog is the skip: the ITM lines still run, but send no command and
    // write no file.
    at_group() = [](platform::Window d) { press(d, platform::id::cancel); };
    installer::GroupCommandRecorder sent;
    run(items);
    EXPECT_TRUE(sent.commands().empty());
    EXPECT_TRUE(files_under(data_home() / "applications").empty());
}

TEST_F(Groups, EmptyNameKeepsTheDialogOpen)
{
    at_group() = [](platform::Window d) {
        // One call of this action makes both attempts. The first OK is refused with a message box
        // and the dialog stays up, so the second name can be typed into the same window.
        platform::set_item_text(d, installer::control::group_name, "");
        press(d, platform::id::ok);
        EXPECT_TRUE(platform::is_visible(d));
        platform::set_item_text(d, installer::control::group_name, "Other");
        press(d, platform::id::ok);
    };
    installer::GroupCommandRecorder sent;
    run(items);
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"INSTALL: Select a Group Name!"}));
    ASSERT_FALSE(sent.commands().empty());
    // The typed name counts, not the "Vorlin" given by the script.
    EXPECT_EQ(sent.commands()[0], "[CreateGroup(\"Other\")]");
}

TEST_F(Groups, NamesBecomeFileNamesOnlyThroughTheSlug)
{
    struct Case {
        std::string name;
        std::string slug;
    };
    // Runs of other characters become one hyphen and none is left at either end, so
    // "../../etc/.hidden" gives "etc-hidden". A name with nothing usable falls back to "group",
    // and the result is cut at 48 characters.
    for (const Case& c : std::vector<Case>{{"Vorlin", "vorlin"},
                                           {"../../etc/.hidden", "etc-hidden"},
                                           {"...", "group"},
                                           {"My Cards 2", "my-cards-2"},
                                           {std::string(100, 'a'), std::string(48, 'a')}})
        EXPECT_EQ(installer::file_slug(c.name), c.slug) << c.name;

    // The group name is typed by the user and the item caption comes from the script; both try to
    // climb out of the folder, so both routes to a file name are covered.
    at_group() = [](platform::Window d) {
        platform::set_item_text(d, installer::control::group_name, "../../x/.y");
        press(d, platform::id::ok);
    };
    run("DIR \"C:\\V\"\nGRP \"G\"\nITM \"P\" \"../../../.z\" \"\"\n");
    // Walks the whole scratch folder, not just the expected places, so a stray file anywhere in it
    // is noticed. rfind with position 0 matches only at the start, which makes it a prefix test.
    for (const auto& f : files_under(root_)) {
        const std::string rel = fs::relative(f, root_).string();
        EXPECT_TRUE(rel.rfind("disk/", 0) == 0 || rel.rfind("system/", 0) == 0 || rel.rfind("home/.local/share/", 0) == 0 ||
                    rel.rfind("home/.config/", 0) == 0)
            << rel;
    }
    EXPECT_TRUE(fs::exists(data_home() / "applications/x-y/z.desktop"));
    EXPECT_TRUE(fs::exists(config_home() / "menus/applications-merged/x-y.menu"));
}

TEST_F(Groups, LongCommandsAreTakenWhole)
{
    // The caption is longer than the 48 characters a file name may have. The file name is cut
    // while the Name= line keeps all 190.
    const std::string caption(190, 'c');
    ASSERT_TRUE(installer::execute_group_command(installer::create_group_command("G")));
    EXPECT_TRUE(installer::execute_group_command(installer::add_item_command("C:\\P", caption, "")));
    EXPECT_NE(read_text(data_home() / "applications/g" / (std::string(48, 'c') + ".desktop")).find("Name=" + caption),
              std::string::npos);
    // A missing closing quote and an unsupported command are both answered with false, the second
    // even though group G exists.
    EXPECT_FALSE(installer::execute_group_command("[AddItem(\"unclosed,0)]"));
    EXPECT_FALSE(installer::execute_group_command("[DeleteGroup(\"G\")]"));
}

using FileTypes = InstallTest;

TEST_F(FileTypes, RegisteredTypeIsKnownAndOpensWithTheProgram)
{
    // The system's globs2 already gives *.mrw a type, but no application there opens it, so this
    // registration goes through, unlike the one for .txt further down.
    run("DIR \"C:\\VORLIN\"\n"
        "REG \".VLN\" \"Vorlin card\" \"VORLIN\" \" %1\"\n"
        "REG \".MRW\" \"Vorlin playlist\" \"VORLIN\" \" %1\"\n");
    EXPECT_EQ(var("ERR"), "1");
    // The content begins like a GIF picture, so the type expected below has to come from the
    // file's extension.
    write_text(disk() / "card.vln", "GIF89a\x10\x00\x10\x00");
    write_text(disk() / "list.mrw", "; a playlist\r\n");
    // Put in front of a command, these settings apply to that command alone. XDG_CURRENT_DESKTOP
    // is not set by the fixture, and xdg-mime chooses its way of looking things up by it.
    const std::string env = "HOME='" + home().string() + "' XDG_DATA_HOME='" + data_home().string() +
                            "' XDG_CONFIG_HOME='" + config_home().string() + "' XDG_DATA_DIRS='" +
                            system_data().string() + "' XDG_CURRENT_DESKTOP=GNOME ";
    EXPECT_EQ(output_of(env + "xdg-mime query filetype card.vln"), "application/x-vorlin-vln");
    // The name also matches the system's own *.mrw rule, so the registered type has to win over
    // it.
    EXPECT_EQ(output_of(env + "xdg-mime query filetype list.mrw"), "application/x-vorlin-mrw");
    EXPECT_EQ(output_of(env + "xdg-mime query default application/x-vorlin-vln"), "vorlin-vln.desktop");
    EXPECT_EQ(output_of(env + "xdg-mime query default application/x-vorlin-mrw"), "vorlin-mrw.desktop");
    const fs::path handler = data_home() / "applications/vorlin-vln.desktop";
    EXPECT_EQ(std::system(("desktop-file-validate '" + handler.string() + "'").c_str()), 0);
    // The script's %1 becomes the desktop entry's %f, which stays outside the quotes.
    EXPECT_NE(read_text(handler).find("Exec=\"" + (home() / "VORLIN/VORLIN").string() + "\" %f\n"),
              std::string::npos);
}

TEST_F(FileTypes, RegisteringAgainReplacesDescriptionAndCommand)
{
    // The first DIR sets the install folder, and both later ones stay inside it. The two REG lines
    // differ in folder, description and arguments but share the extension, and so the file names.
    run("DIR \"C:\\V\"\nDIR \"C:\\V\\OLD\"\nREG \".VLN\" \"Old card\" \"VORLIN\" \" %1\"\n"
        "DIR \"C:\\V\\NEW\"\nREG \".VLN\" \"New card\" \"VORLIN\" \" -p %1\"\n");
    const std::string package = read_text(data_home() / "mime/packages/vorlin-vln.xml");
    EXPECT_NE(package.find("<comment>New card</comment>"), std::string::npos);
    // The old text must be gone, not just followed by the new one.
    EXPECT_EQ(package.find("Old card"), std::string::npos);
    const std::string handler = read_text(data_home() / "applications/vorlin-vln.desktop");
    EXPECT_NE(handler.find("Exec=\"" + (home() / "V/NEW/VORLIN").string() + "\" \"-p\" %f\n"), std::string::npos)
        << handler;
    EXPECT_EQ(handler.find("OLD"), std::string::npos);
}

TEST_F(FileTypes, AnExtensionAnApplicationOpensAlreadyIsLeftWithIt)
{
    // Text files open with the system's editor: REG ".txt" would have made
    // the installed program their handler.
    EXPECT_EQ(run("DIR \"C:\\V\"\nREG \".txt\" \"Notes\" \"VORLIN\" \" %1\"\nSET %AFTER 1\n"), 0);
    EXPECT_EQ(box_lines(), (std::vector<std::string>{
                               "REG: Files named *.txt are text/plain on this system; they stay with the application "
                               "that opens them."}));
    EXPECT_EQ(var("AFTER"), "1");
    // ERR starts at "1" and notes are appended to it. The refusal adds one, yet the script runs on
    // and quits with 0.
    EXPECT_EQ(var("ERR"), "1file type taken 1; ");
    EXPECT_FALSE(fs::exists(data_home() / "mime/packages/vorlin-txt.xml"));
    EXPECT_FALSE(fs::exists(data_home() / "applications/vorlin-txt.desktop"));
    EXPECT_FALSE(fs::exists(config_home() / "mimeapps.list"));
}

TEST_F(FileTypes, FailedStepsLeaveTheirNotesInErr)
{
    // A file where the data folder should be: nothing can be written.
    fs::create_directories(home());
    write_text(home() / "blocked", "");
    ::setenv("XDG_DATA_HOME", (home() / "blocked").c_str(), 1);
    // HOME itself is still writable, so DIR succeeds and only the registration fails. ERR is
    // copied to a variable by the script, which shows that a script can read the notes itself.
    run("DIR \"C:\\V\"\nREG \".VLN\" \"Card\" \"VORLIN\" \" %1\"\nSET %E %ERR\n");
    EXPECT_EQ(var("E"), "1HKEY 1; file type 1; key open 1; file assoc 1; ");
}

} // namespace
} // namespace installer_test
