// The batch commands: --build, --info and --extract, and the round trip of
// embedded files through a card.
#include <gtest/gtest.h>

#include <filesystem>

#include "card_test_support.h"
#include "media.h"
#include "cardfile/batch_commands.h"
#include "cardfile/card_marker.h"
#include "platform/file.h"

namespace {

using cardtest::CardTest;

class Batch : public CardTest {
protected:
    // Captures what a command prints on stdout.
    template <typename Run>
    std::string stdout_of(Run run)
    {
        // The capture lasts until GetCapturedStdout, so run() must come back normally. Its return
        // value is dropped, which is why callers check the exit code inside their lambda.
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
};

// One way of building the card; the name becomes the suffix of the test's name, so it may hold
// only letters, digits and underscores.
struct RoundTrip {
    const char* name;
    bool preview;
};

class Extraction : public Batch, public testing::WithParamInterface<RoundTrip> {};

TEST_P(Extraction, ReturnsEveryEmbeddedFileByteForByte)
{
    // Sizes and contents cover different paths: random bytes that hardly compress, a long run of
    // one letter that compresses well, an empty file, exactly two rows of 512 (1024), and one byte
    // more than a row (513).
    const std::vector<std::pair<std::string, std::string>> files = {
        {"NOISE.BIN", cardtest::random_bytes(70000, 11)},
        {"README.TXT", "A card made of text.\r\nLine two, line two, line two.\r\n"},
        {"EMPTY.DAT", ""},
        {"SAME.RAW", std::string(300000, 'z')},
        {"ROWS.DAT", cardtest::random_bytes(1024, 3)},   // a multiple of the 512-byte rows
        {"EDGE.DAT", cardtest::random_bytes(513, 4)},
    };
    std::string text;
    for (const auto& [name, bytes] : files) {
        dir.write(name, bytes);
        text += name + "\r\n";
    }
    // The last picture line names NOISE.BIN a second time, in lower case. The count of unpacked
    // files below shows that this yields no seventh file.
    dir.write("CARD.MRW", text + ">delay 1\r\nnoise.bin\r\n\r\n");
    std::vector<std::string> args = {dir.file("CARD.MRW")};
    // Without options the card lands beside the playlist, and card_path() has to name that same
    // place, since the extraction below reads it in both forms.
    if (GetParam().preview) args.insert(args.end(), {"--preview", "--output", card_path()});
    ASSERT_EQ(cardfile::build_command(args), 0);
    EXPECT_TRUE(boxes.boxes().empty());
    expect_well_formed();

    const std::string out = dir.file("out");
    const std::string listing = stdout_of([&] { EXPECT_EQ(cardfile::extract_command({card_path(), out}), 0); });
    std::size_t n = 0;
    for (const auto& [name, bytes] : files) {
        ++n;
        // Unpacked files are named by their position and the last three characters of the name:
        // NOISE.BIN comes first and becomes 1~MRW.BIN.
        const std::string tag = name.substr(name.size() - 3);
        const std::string unpacked = out + "/" + std::to_string(n) + "~MRW." + tag;
        const auto got = platform::read_whole_file(unpacked);
        ASSERT_TRUE(got.has_value()) << unpacked;
        // Compared as a bool so that a mismatch prints the two sizes and not up to 300000 bytes.
        EXPECT_EQ(*got == bytes, true) << name << ": " << got->size() << " bytes, not " << bytes.size();
    }
    // Counts the directory's entries, so a stray extra file fails the test as well as a missing
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()),
              static_cast<long>(files.size()));
    // The sixth entry is EDGE.DAT, hence 6~MRW.DAT.
    EXPECT_NE(listing.find("unpacked as 6~MRW.DAT"), std::string::npos) << listing;
}

INSTANTIATE_TEST_SUITE_P(Forms, Extraction,
                         testing::Values(RoundTrip{"compressed", false}, RoundTrip{"stored", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The playlist asks for hi.wav while the disk holds HI.WAV, so the build must find files whatever
// their case. The card keeps the playlist's own stem, hello, with the extension VLN.
TEST_F(Batch, BuildWritesTheCardBesideThePlaylist)
{
    cardtest::make_wav(dir.file("HI.WAV"), 100);
    dir.write("hello.mrw", "hi.wav\r\n>delay 2\r\n\r\n");
    EXPECT_EQ(cardfile::build_command({dir.file("hello.mrw")}), 0);
    EXPECT_TRUE(platform::file_exists(dir.file("hello.VLN")));
    const cardtest::GifView v = cardtest::read_gif(dir.file("hello.VLN"));
    EXPECT_TRUE(v.ok) << v.error;
}

// Every failed build says why, exits 1 and leaves the card of an earlier
// build, the playlist and the files it names as they were.
struct FailedBuild {
    const char* name;
    std::string playlist;                  // written as BAD.MRW ("" for none)
    std::vector<std::string> options;      // after the playlist's name
    std::vector<std::string> lines;        // the messages, with "@" for the scratch folder
};

class FailedBuilds : public Batch, public testing::WithParamInterface<FailedBuild> {};

// Each case starts with a card already at BAD.VLN, so the test can tell a build that left it alone
// from one that emptied, replaced or removed it.
TEST_P(FailedBuilds, SayWhyExitOneAndLeaveTheEarlierCard)
{
    const FailedBuild& c = GetParam();
    cardtest::make_wav(dir.file("HI.WAV"), 100);
    const std::string wav = dir.read("HI.WAV");
    // Made for every case but used only by the one named "directory", which passes a folder where
    // a playlist is expected.
    std::filesystem::create_directory(dir.file("FOLDER.MRW"));
    dir.write("BAD.MRW", c.playlist);
    const std::string old_card = "the card of an earlier build";
    dir.write("BAD.VLN", old_card);
    std::vector<std::string> args = {dir.file(std::string(c.name) == "directory" ? "FOLDER.MRW" : "BAD.MRW")};
    // Dropping two characters removes the "@/" and dir.file puts the folder back: "@/HI.WAV"
    // becomes HI.WAV in the scratch folder. Options such as --output pass unchanged.
    for (const std::string& o : c.options) args.push_back(o[0] == '@' ? dir.file(o.substr(2)) : o);

    EXPECT_EQ(cardfile::build_command(args), 1);
    std::vector<std::string> expected;
    for (std::string l : c.lines) {
        // Only the "@" goes here, as the slash after it is still needed: "@/BAD.MRW:2" becomes the
        // folder's path followed by "/BAD.MRW:2". Messages without a leading "@" are compared as
        // they stand.
        if (l[0] == '@') l = dir.path() + l.substr(1);
        expected.push_back(l);
    }
    EXPECT_EQ(boxes.lines(), expected);
    EXPECT_EQ(dir.read("BAD.VLN"), old_card);
    // The playlist and the sound matter most in the two output_is cases, where --output points at
    // one of them.
    EXPECT_EQ(dir.read("BAD.MRW"), c.playlist);
    EXPECT_EQ(dir.read("HI.WAV"), wav);
    // A name starting with "~" would be a work file the failed build did not remove.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename().string()[0], '~') << "left behind: " << e.path();
}

// The messages are compared in order. In several_faults the lines come as 2, 3, 6 and then 5,
// because a label can be called undefined only once the whole playlist has been read. The
// re-building notice appears in undefined_label, where nothing else is wrong, but not in
// several_faults, where other faults already stop the build.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedBuilds,
    testing::Values(
        FailedBuild{"directory", "", {}, {"@/FOLDER.MRW: Unable to open above file."}},
        FailedBuild{"empty", "\r\n  \r\n", {}, {"@/BAD.MRW: Above playlist is empty."}},
        FailedBuild{"missing_file", ">delay 1\r\nnothere.wav\r\n", {},
                    {"@/BAD.MRW:2: nothere.wav: Error opening above file"}},
        FailedBuild{"undefined_label", "hi.wav\r\n>loop #nowhere\r\n", {},
                    {"Vorlin: Re-building to resolve forward loops.", "@/BAD.MRW:2: #nowhere: Undefined loop label."}},
        FailedBuild{"undefined_actor", ">delay 1\r\n>start 1 bird\r\n", {},
                    {"@/BAD.MRW:2: >start 1 bird: Actor not defined before '>start' cmd."}},
        // Every fault is reported, each with its line, and no second pass
        // repeats them; a label defined further down is no fault.
        FailedBuild{"several_faults",
                    ">loop #later\r\nnothere.wav\r\n>start 1 bird\r\nhi.wav\r\n>loop #nowhere\r\n"
                    "gone.bmp\r\n#later\r\n",
                    {},
                    {"@/BAD.MRW:2: nothere.wav: Error opening above file",
                     "@/BAD.MRW:3: >start 1 bird: Actor not defined before '>start' cmd.",
                     "@/BAD.MRW:6: gone.bmp: Error opening above file",
                     "@/BAD.MRW:5: #nowhere: Undefined loop label."}},
        FailedBuild{"several_faults_self_playing", "nothere.wav\r\n>start 1 bird\r\n", {"--self-playing"},
                    {"@/BAD.MRW:1: nothere.wav: Error opening above file",
                     "@/BAD.MRW:2: >start 1 bird: Actor not defined before '>start' cmd."}},
        FailedBuild{"output_is_the_playlist", "hi.wav\r\n", {"--output", "@/BAD.MRW"},
                    {"@/BAD.MRW: The card would replace above file."}},
        FailedBuild{"output_is_an_input", ">delay 1\r\nhi.wav\r\n", {"--output", "@/HI.WAV"},
                    {"hi.wav: The card would replace above file."}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Batch, RepeatedMessageIsShownOnceWithItsCount)
{
    std::string text = "hi.wav\r\n";
    for (int i = 0; i < 40; ++i) text += ">title FILE nowhere.txt\r\n";
    cardtest::make_wav(dir.file("HI.WAV"), 100);
    dir.write("MANY.MRW", text);
    EXPECT_EQ(cardfile::build_command({dir.file("MANY.MRW")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("MANY.MRW") +
                                                      ":2: nowhere.txt: Above file not in prior preload group (40 times)"});
}

// A playlist saved by another editor: lines ended by CR alone (old Mac
// editors) or LF alone, or a UTF-8 byte-order mark before the first line.
// Each builds the same card as the CR LF playlist.
TEST_F(Batch, PlaylistsWithOtherLineEndsOrAByteOrderMarkBuildTheSameCard)
{
    cardtest::make_wav(dir.file("HI.WAV"), 100);
    // The loop goes back to a label, so a line lost or joined to its neighbour by a wrong line end
    // would change the card or fail the build.
    const std::vector<std::string> lines = {"hi.wav", "#again", ">delay 2", ">loop #again"};
    const auto joined = [&lines](const std::string& end) {
        std::string text;
        for (const std::string& l : lines) text += l + end;
        return text;
    };
    dir.write("CRLF.MRW", joined("\r\n"));
    ASSERT_EQ(cardfile::build_command({dir.file("CRLF.MRW")}), 0);
    // The card from the CR LF playlist is the reference; the forms below are compared with it byte
    // for byte.
    const std::string expected = dir.read("CRLF.VLN");
    const std::string bom = "\xEF\xBB\xBF";
    struct Form { const char* name; std::string text; };
    // CRNOEND drops the final CR, so the last line, the loop, ends with the file and must still be
    // read.
    for (const Form& f : {Form{"CR", joined("\r")}, Form{"LF", joined("\n")}, Form{"BOMCRLF", bom + joined("\r\n")},
                          Form{"BOMCR", bom + joined("\r")}, Form{"CRNOEND", joined("\r").substr(0, joined("\r").size() - 1)}}) {
        SCOPED_TRACE(f.name);
        dir.write(std::string(f.name) + ".MRW", f.text);
        EXPECT_EQ(cardfile::build_command({dir.file(std::string(f.name) + ".MRW")}), 0);
        EXPECT_EQ(boxes.lines(), std::vector<std::string>{});
        EXPECT_TRUE(dir.read(std::string(f.name) + ".VLN") == expected);
        // The boxes gather messages across builds, so they are emptied to keep one form's messages
        // from being blamed on the next.
        boxes.clear();
    }
}

// A file larger than the player unpacks from one embedded file (a sparse
// file here, so the test writes nothing of its size) makes a card the
// player and --extract refuse: the build refuses it with the player's
// message, without reading it, and leaves the earlier card.
TEST_F(Batch, AFileOverTheUnpackCapIsRefused)
{
    dir.write("HUGE.DAT", "");
    // The wide type keeps the shift from overflowing an int: 3 GiB is 3221225472, which is also
    // more than a signed 32-bit size can hold.
    std::filesystem::resize_file(dir.file("HUGE.DAT"), std::uintmax_t{3} << 30);   // 3 GiB
    dir.write("BIG.DAT", "");
    // One byte past 64 MiB, 67108865 in all, tests the edge where the first file is far beyond it.
    std::filesystem::resize_file(dir.file("BIG.DAT"), (std::uintmax_t{64} << 20) + 1);
    dir.write("CARD.VLN", "the earlier card");
    for (const std::string name : {"huge.dat", "big.dat"}) {
        // Both the compressed and the stored form have to refuse the file, since the limit
        // concerns its unpacked size.
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(name + (preview ? " preview" : ""));
            dir.write("CAP.MRW", ">delay 1\r\n" + name + "\r\n");
            std::vector<std::string> args = {dir.file("CAP.MRW"), "--output", card_path()};
            if (preview) args.push_back("--preview");
            EXPECT_EQ(cardfile::build_command(args), 1);
            EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("CAP.MRW") + ":2: " + name +
                                                              ": File format error, file too large."});
            EXPECT_EQ(dir.read("CARD.VLN"), "the earlier card");
            boxes.clear();
        }
    }
}

TEST_F(Batch, WarningsNameTheLineAndTheBuildGoesOn)
{
    dir.write("WARN.MRW", ">loop #later\r\n>Frobnicate 3\r\n>delay abc\r\n>delay .5\r\n#later\r\n");
    // Warnings go to stderr and not to a message box, and they leave the exit code at 0.
    testing::internal::CaptureStderr();
    const int code = cardfile::build_command({dir.file("WARN.MRW")});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    // once, although the forward loop made a second pass
    EXPECT_EQ(err, dir.file("WARN.MRW") + ":2: warning: unknown command word: >Frobnicate 3\n" +
                       dir.file("WARN.MRW") + ":3: warning: seconds are not a number: >delay abc\n");
    // The second pass was made: only it puts the label's offset in the loop.
    const std::vector<std::string> lines = cardtest::control_lines(cardtest::parse_card(dir.read("WARN.VLN")));
    ASSERT_FALSE(lines.empty());
    // ">LOOP " takes indexes 0 to 5, so index 6 holds the first digit of the offset. It cannot be
    // 0 once the label is resolved, because the card's screen block comes before any label. The
    // size is tested first to keep the index in range.
    EXPECT_TRUE(lines[0].starts_with(">LOOP ") && lines[0].size() > 6 && lines[0][6] >= '1' && lines[0][6] <= '9')
        << lines[0];
    EXPECT_TRUE(platform::file_exists(dir.file("WARN.VLN")));
}

// A click line the player cannot read whole builds, with a warning: without
// the word LOOP the label is the word passed over and the region never acts.
TEST_F(Batch, AClickLineThatCannotBeReadWholeIsWarnedAbout)
{
    // One click line and whether the build should warn about it.
    struct Case {
        const char* line;
        bool warned;
    };
    // The first three lack the word LOOP, one of the numbers, and the label. The last two are
    // whole, one of them in lower case with a word in the thread's place, and must give no output
    // at all.
    for (const Case c : {Case{">CLICK 0 0 50 50 0 #L", true}, Case{">CLICK 0 0 50 0 LOOP #L", true},
                         Case{">CLICK 0 0 50 50 0 LOOP", true}, Case{">CLICK 0 0 50 50 0 LOOP #L", false},
                         Case{">click 0 0 50 50 context loop #L", false}}) {
        SCOPED_TRACE(c.line);
        // The label follows the click line so that the line read whole has a target and an
        // unresolved label cannot fail the build.
        dir.write("CLICK.MRW", std::string(c.line) + "\r\n#L\r\n>delay 1\r\n");
        testing::internal::CaptureStderr();
        const int code = cardfile::build_command({dir.file("CLICK.MRW")});
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        EXPECT_EQ(err, c.warned ? dir.file("CLICK.MRW") + ":1: warning: click line not read whole (x1 y1 x2 y2 "
                                                           "thread LOOP label): " + c.line + "\n"
                                : std::string());
    }
}

TEST_F(Batch, CardThatCannotBeWrittenFails)
{
    dir.write("BIG.BIN", cardtest::random_bytes(20000, 1));
    dir.write("FULL.MRW", "big.bin\r\n");
    // a device is never replaced by the card
    EXPECT_EQ(cardfile::build_command({dir.file("FULL.MRW"), "--preview", "--output", "/dev/null"}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"/dev/null: Unable to create above file."});
    // Shows that the path is still the device: a finished card moved over it would have left an
    // ordinary file there.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    boxes.clear();
    // The folder does not exist and the build does not create it; the message repeats the path as
    // it was given.
    EXPECT_EQ(cardfile::build_command({dir.file("FULL.MRW"), "--output", dir.file("no/such/dir/X.VLN")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("no/such/dir/X.VLN") + ": Unable to create above file."});
}

TEST_F(Batch, QuestionsTakeTheSafeAnswer)
{
    dir.write("ORDER.MRW", ">actor a\r\n>end\r\n>move 1 0 0 0 0 10\r\n>start 1 a\r\n");
    EXPECT_EQ(cardfile::build_command({dir.file("ORDER.MRW")}), 1);
    EXPECT_EQ(boxes.lines(),
              std::vector<std::string>{dir.file("ORDER.MRW") + ":4: >move 1 : >move out of sequence - delete?"});
}

// Wrong arguments exit with 2 and a file that cannot be opened with 1. The single expected message
// also proves that the four usage errors before it showed no box.
TEST_F(Batch, UsageErrors)
{
    EXPECT_EQ(cardfile::build_command({}), 2);
    EXPECT_EQ(cardfile::build_command({"a.mrw", "--bogus"}), 2);
    EXPECT_EQ(cardfile::info_command({}), 2);
    EXPECT_EQ(cardfile::extract_command({"only-one"}), 2);
    EXPECT_EQ(cardfile::build_command({dir.file("NONE.MRW")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("NONE.MRW") + ": Unable to open above file."});
}

TEST_F(Batch, InfoListsEveryBlock)
{
    cardtest::make_gif(dir.file("A.GIF"), {});
    dir.write("T.TXT", "text");
    ASSERT_EQ(build({"#top", "a.gif", ">delay 1.5", ">wait ", "t.txt", ">title \"Hi\"", ">loop #top"}),
              cardfile::BuildResult::built);
    const std::string listing = stdout_of([&] { EXPECT_EQ(cardfile::info_command({card_path()}), 0); });
    // The screen block comes first and the trailer last; between them is one block for each of the
    // seven playlist lines, in order.
    const std::vector<std::string> expected_kinds = {"screen", "control", "image", "delay", "wait",
                                                     "file", "control", "control", "trailer"};
    std::vector<std::string> kinds;
    std::size_t start = 0;
    // Cuts the second tab-separated field out of each line. In "13\tcontrol\tCTL" the tabs are at
    // 2 and 10, so 10 - 2 - 1 = 7 characters are taken from index 3. Every line, the last
    // included, has to end in a newline for the loop to finish.
    while (start < listing.size()) {
        const std::size_t end = listing.find('\n', start);
        const std::string line = listing.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        kinds.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
        start = end + 1;
    }
    EXPECT_EQ(kinds, expected_kinds) << listing;
    // The first block after the screen starts at 13, the 6 bytes of the GIF signature plus the 7
    // of the screen descriptor. Labels are stored in capitals.
    EXPECT_NE(listing.find("13\tcontrol\tCTL\t#TOP\n"), std::string::npos) << listing;
    // 1.5 seconds are kept as 150 hundredths.
    EXPECT_NE(listing.find("\tdelay\t\t150 hundredths\n"), std::string::npos) << listing;
    // The loop holds its label's offset, 13, in place of the name, padded with blanks.
    EXPECT_NE(listing.find("\tcontrol\tCTL\t>LOOP 13      \n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\tfile\tTXT\tstored"), std::string::npos) << listing;
}

TEST_F(Batch, InfoNamesTheRarerBlocks)
{
    // The blocks hold zero bytes, so each literal is given its length; without it the string would
    // end at the first zero.
    std::string card = media::card_screen();
    card += std::string("\x21\xFF\x0BMirawen\0\x01\x00\x00\x00", 15);          // palette marker
    card += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\xE8\x03\x00", 19);    // another program's block
    card += std::string("\x21\xFE\x02hi\x00", 6);                                // a comment
    card += std::string("\x21\xF9\x04\x40\x01\x00\x00\x00", 8);                // image 1 again
    card += std::string("\x21\xF9\x04\x20\x02\x00\x00\x00\x01z\x00", 11);      // file 2 again, with data
    card += "\x3B";
    dir.write("RARE.VLN", card);
    const std::string listing = stdout_of([&] { EXPECT_EQ(cardfile::info_command({dir.file("RARE.VLN")}), 0); });
    // The offsets add up the lengths above: 13, then 13 + 15 = 28, + 19 = 47, + 6 = 53, + 8 = 61
    // and + 11 = 72. A changed block shifts every offset after it.
    EXPECT_EQ(listing, std::string("0\tscreen\tGIF89a\t512x384, no global colour table\n"
                                   "13\tpalette\t\\x01\\x00\\x00\n"
                                   "28\tapplication\tNETSCAPE\n"
                                   "47\textension\t0xFE\n"
                                   "53\tshow-again\t\timage 1\n"
                                   "61\tfile-again\t\tfile 2\n"
                                   "72\ttrailer\t\n"));
}

TEST_F(Batch, InfoAndExtractFindACardAfterTheMarker)
{
    ASSERT_EQ(build({">delay 1"}), cardfile::BuildResult::built);
    std::string program = "a program file of some kind ";
    program += std::string(cardfile::card_marker());
    dir.write("PROG.EXE", program + card_bytes());
    const std::string listing = stdout_of([&] { EXPECT_EQ(cardfile::info_command({dir.file("PROG.EXE")}), 0); });
    // The card starts right after the marker, so the first offset equals the size of what precedes
    // it: offsets count from the start of the file, not of the card.
    EXPECT_EQ(listing.substr(0, listing.find('\t')), std::to_string(program.size()));
}

TEST_F(Batch, MalformedCardsAreReportedAndNothingLandsOutsideTheDirectory)
{
    const std::string start = media::card_screen();
    // The tag would climb out of the output folder if it were used in a file name. The literal is
    // split after \x04 because the "e" of "evil" would otherwise be read as another hex digit.
    const std::string evil_tag = std::string("\x21\xFF\x0BMirawen\0", 11) + std::string("../\x04" "evil\x00", 9);
    dir.write("EVIL.VLN", start + evil_tag + "\x3B");
    const std::string out = dir.file("inner/out");
    EXPECT_EQ(cardfile::extract_command({dir.file("EVIL.VLN"), out}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: File format error, bad file tag."});
    // is_empty throws for a path that does not exist, so this also requires the extraction to have
    // created the nested folder before it met the bad tag.
    EXPECT_TRUE(std::filesystem::is_empty(out));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("inner/out")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("inner/.")) && std::filesystem::exists(dir.file("inner/1~MRW.../")));

    boxes.clear();
    // 0x99 starts no kind of GIF block: those begin with 0x21, 0x2C or 0x3B.
    dir.write("JUNK.VLN", start + "\x99");
    EXPECT_EQ(cardfile::info_command({dir.file("JUNK.VLN")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"GIF Loader: Unknown block error in : " + dir.file("JUNK.VLN")});

    boxes.clear();
    // Four bytes are fewer than the 13 of a full header and screen descriptor.
    dir.write("SHORT.VLN", "GIF8");
    EXPECT_EQ(cardfile::info_command({dir.file("SHORT.VLN")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"GIF Loader: Header length error in : " + dir.file("SHORT.VLN")});

    boxes.clear();
    // Neither a GIF signature nor the marker is in these bytes, so the search for a card comes up
    // empty.
    dir.write("NOCARD.EXE", std::string(500, 'p'));
    EXPECT_EQ(cardfile::info_command({dir.file("NOCARD.EXE")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("NOCARD.EXE") + ": No card in above file."});

    boxes.clear();
    // The length byte 0x10 announces 16 bytes but only the 5 of "short" follow, so the file ends
    // inside a block.
    dir.write("CUT.VLN", start + std::string("\x21\xFF\x0BMirawen\0BIN\x10short", 20));
    EXPECT_EQ(cardfile::info_command({dir.file("CUT.VLN")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("CUT.VLN") + ": Above card ends before its trailer."});
}

} // namespace
