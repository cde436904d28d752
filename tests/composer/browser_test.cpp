// The browser: listings by mode, walking folders, opening, Cut deleting a
// file, the refusal; thumbnails: which picture stands for an entry, the
// divisor, what a thumbnail may read, the film strip and the kept pictures.
#include "composer_fixture.h"
#include "picture_files.h"

#include "composer/browser.h"
#include "composer/command_preamble.h"
#include "composer/command_table.h"
#include "composer/file_commands.h"
#include "composer/file_dialog.h"
#include "composer/list_commands.h"
#include "composer/list_drawing.h"
#include "composer/thumbnail_find.h"
#include "composer/thumbnail_reader.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "media.h"

#include "platform/menu.h"
#include "platform/profile.h"

#include <filesystem>
#include <fstream>

namespace cmd = resources::cmd;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using picture_files::Rgb;

namespace {

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
// The picture builders take Rgb and a drawn surface gives back platform::Colour, so each test
// colour exists in both forms. The two definitions of a colour must change together, or a right
// drawing fails its comparison.
constexpr platform::Colour red_pixel = platform::rgb(255, 0, 0);
constexpr platform::Colour green_pixel = platform::rgb(0, 255, 0);

// Adds the list and file command tables and a scratch folder to the composer window. Tests write
// files there, browse the folder, and read the result from the list, the recorded boxes and the
// disk.
struct Browser : ComposerFixture {
    // Optional, so that the folder is made in SetUp and removed in TearDown, not at the times when
    // the fixture object itself is built and destroyed.
    std::optional<ScratchCurrentDir> scratch;
    fs::path dir;
    composer::ComposerState& s = state;
    composer::WindowMode& p = mode;

    void SetUp() override
    {
        // The base goes first: it makes the window, loads the starting list and empties the dialog
        // scripts that the steps below and the tests build on.
        ComposerFixture::SetUp();
        composer::set_list_commands(s);
        composer::set_file_commands(s);
        dir = scratch.emplace("composer-browser").path();
        // The scratch folder changes only the process's current directory. The browser keeps its
        // own folder in working_dir, so both have to start at the same place.
        p.working_dir = dir.string();
    }
    void TearDown() override
    {
        // Goes back to the old current directory before deleting the folder, as
        // ScratchCurrentDir's destructor does it in that order.
        scratch.reset();
        ComposerFixture::TearDown();
    }
    void write(const fs::path& name, std::string_view bytes)
    {
        // A name may hold folders, as in "SAMPLES/XMAS/XMAS.BMP"; the missing ones are made first,
        // because opening a stream does not create them.
        fs::create_directories((dir / name).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and the next line of a test can read it. Binary mode keeps "\r\n" and picture
        // bytes as given.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    void folder(const char* name) { fs::create_directories(dir / name); }
    // The command carries just the control and the notification, no line number, so the line has
    // to be selected before the double click is sent.
    void double_click(int line)
    {
        composer::select_line(s, line);
        composer::run_command(s, resources::control::main_list, platform::notify::double_click);
    }
    // The command as the window gives it: the preamble, then the command.
    void give(int id)
    {
        // A false answer from the preamble means the command was refused, and then it must not
        // run. Tests of a refusal need this way in; run_command alone would skip the check.
        if (composer::command_preamble(s, id)) composer::run_command(s, id, 0);
    }
    std::vector<int> heights()
    {
        std::vector<int> h;
        for (int i = 0; i < composer::line_count(s); ++i) h.push_back(platform::list_item_height(list(), i));
        return h;
    }
    // Draws item i on a surface of its own, 300 pixels wide.
    platform::Surface draw(int i, bool selected = false)
    {
        // The surface is exactly as high as the item and the item starts at (0, 0), so the
        // coordinates a test reads are those within the item. The odd background colour keeps
        // untouched pixels apart from the red, green, black, white and grey looked for.
        const int height = platform::list_item_height(list(), i);
        platform::Surface surface(300, height, platform::rgb(1, 2, 3));
        platform::DrawItem item;
        item.control = resources::control::main_list;
        item.item = i;
        item.state = selected ? platform::item_state::selected : 0;
        item.surface = &surface;
        item.rect = platform::Rect::of(0, 0, 300, height);
        composer::draw_list_item(s, item);
        return surface;
    }
};

TEST_F(Browser, ListingsByModeAndFolder)
{
    // The names cover both letter cases, files that belong to either mode, and ones that must stay
    // out of both: a text file, the program's own names with and without .EXE, and a file starting
    // with a point.
    for (const char* f : {"A.MRW", "b.vln", "C.EXE", "D.GIF", "e.bmp", "NOTES.TXT", "vorlin.exe", "VLPAK.EXE",
                          "vorlin", "install", ".HIDDEN.MRW", "PICSLIB/P.GIF", "PICSLIB/Q.MRW", "PICSLIB/R.TXT",
                          "XMAS/X.MRW"})
        write(f, "x");
    // A folder whose name starts with a point is left out as well, so "[.git]" appears in neither
    // listing of the base folder.
    folder(".git");
    struct Case { std::string folder; int mode; Lines listed; };
    const std::string base = dir.string();
    // Mode 1 lists cards and programs, mode 2 pictures. Folders come before files, and names sort
    // without regard to letter case: "b.vln" stands between "A.MRW" and "C.EXE", where a plain
    // byte order would put it last.
    const Case cases[] = {
        {base, 1, {"[..]", "[PICSLIB]", "[XMAS]", "A.MRW", "b.vln", "C.EXE"}},
        {base, 2, {"[..]", "[PICSLIB]", "[XMAS]", "D.GIF", "e.bmp"}},
        // A folder ending in LIB shows its pictures with its cards.
        {base + "/PICSLIB", 1, {"[..]", "P.GIF", "Q.MRW"}},
        {base + "/XMAS", 1, {"[..]", "X.MRW"}},
        {"/", 2, composer::read_listing("/", 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(composer::read_listing(c.folder, c.mode), c.listed) << c.folder << " " << c.mode;
    // Index 4 is the row for the root, whose contents differ between machines; what is checked is
    // that its first line is not the way up. A row added before it moves the index.
    EXPECT_NE(cases[4].listed.front(), "[..]");   // nothing above the root
}

TEST_F(Browser, SamplesListsTheProgramFolderWithItsLabelHeightsAndRequest)
{
    // XMAS.BMP lies inside the folder of the same name, which gives the entry "[XMAS]" a picture.
    // HELLO.MRW gets one from HELLO.GIF, and PLAIN.VLN has none, so both item heights occur in one
    // listing.
    write("SAMPLES/XMAS/XMAS.BMP", picture_files::solid_bmp(20, 20, red));
    write("SAMPLES/HELLO.MRW", "HELLO.GIF\r\n");
    write("SAMPLES/HELLO.GIF", picture_files::solid_gif(30, 20, green));
    write("SAMPLES/PLAIN.VLN", "x");
    const std::string samples = (dir / "SAMPLES").string();
    composer::browse(s, cmd::browse_samples, samples);
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]", "HELLO.MRW", "PLAIN.VLN"}));
    EXPECT_EQ(platform::item_text(window, resources::control::label), "Categories && Samples:  " + samples);
    // Browsing moves the process's current directory and working_dir together; later commands
    // depend on the two agreeing.
    EXPECT_EQ(platform::current_dir(), samples);
    EXPECT_EQ(p.working_dir, samples);
    EXPECT_EQ(s.browse_mode, 1);
    EXPECT_EQ(composer::take_window_request(s), composer::WindowRequest::show_composer);
    // "[..]" never has a picture, so its height serves as the standard one. The check that it
    // differs from 52 comes first, since with equal heights the comparison after it would prove
    // nothing.
    const int standard = heights()[0];
    EXPECT_NE(standard, 52);
    EXPECT_EQ(heights(), (std::vector<int>{standard, 52, 52, standard}));

    // Images lists the current folder's pictures; every other command is refused.
    composer::browse(s, cmd::browse_images, "/nowhere");
    // The folder passed with browse_images does not count: the listing comes from SAMPLES, the
    // current folder, and not from "/nowhere".
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]", "HELLO.GIF"}));
    EXPECT_EQ(s.browse_mode, 2);
    // Forgets the boxes shown so far, so that the comparison below sees just the refusal.
    boxes.clear();
    give(cmd::add_wait);
    EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: Select a category or open a card."}));
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]", "HELLO.GIF"}));
}

TEST_F(Browser, CancelOnTheUnsavedCardQuestionLeavesEverything)
{
    folder("SAMPLES");
    playlist({"A.GIF", ">wait"}, 1);
    // Must follow playlist(), which marks the card as saved; in the other order no question would
    // be asked.
    s.card_saved = false;
    // The answer is scripted before browse, because the box is asked and answered inside that
    // call.
    boxes.answer_next(platform::Answer::cancel);
    composer::browse(s, cmd::browse_samples, (dir / "SAMPLES").string());
    EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: Card not saved.  Save now?"}));
    // From here on the checks cover what browse would otherwise have changed: list, selection,
    // mode, saved mark, current folder and window request. Mode 0 means that the list holds a
    // playlist and not a listing.
    EXPECT_EQ(composer::all_lines(s), (Lines{"A.GIF", ">wait", ""}));
    EXPECT_EQ(composer::get_selection(s), 1);
    EXPECT_EQ(s.browse_mode, 0);
    EXPECT_FALSE(s.card_saved);
    EXPECT_EQ(platform::current_dir(), dir.string());
    EXPECT_EQ(composer::take_window_request(s), composer::WindowRequest::none);
}

TEST_F(Browser, DoubleClicksWalkIntoACategoryAndUpAgain)
{
    write("XMAS/TREE.MRW", "x");
    // With an empty folder name the listing is that of the folder the test is in.
    composer::browse(s, cmd::browse_local, "");
    ASSERT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]"}));
    double_click(1);
    // Entering a folder has to update three places: the composer's working folder, the process's
    // current directory, and the LastDir setting that is stored in the profile.
    EXPECT_EQ(p.working_dir, (dir / "XMAS").string());
    EXPECT_EQ(platform::current_dir(), (dir / "XMAS").string());
    EXPECT_EQ(platform::get_profile_string("Mirawen", "LastDir", "", 4095), (dir / "XMAS").string());
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "TREE.MRW"}));
    EXPECT_EQ(composer::get_selection(s), 0);
    double_click(0);
    EXPECT_EQ(p.working_dir, dir.string());
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]"}));
    EXPECT_EQ(composer::get_selection(s), 0);
    EXPECT_EQ(s.browse_mode, 1);

    // Set working directory in a listing lists the folder chosen.
    choose((dir / "XMAS" / "TREE.MRW").string());
    // The dialog chooses a file, TREE.MRW, and the folder is taken from its path. The file itself
    // is not opened: the result is a listing, not a playlist.
    composer::open_file(s, cmd::set_working_dir);
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "TREE.MRW"}));
    EXPECT_EQ(platform::item_text(window, resources::control::label), "Categories && Samples:  " + (dir / "XMAS").string());
}

TEST_F(Browser, DoubleClickOnAPlaylistOpensItAndOnAnotherFileOffersIt)
{
    write("HELLO.MRW", "HELLO.GIF\r\n>wait\r\n");
    write("RUN.EXE", "x");
    composer::browse(s, cmd::browse_local, "");
    ASSERT_EQ(composer::all_lines(s), (Lines{"[..]", "HELLO.MRW", "RUN.EXE"}));
    // Scripted ahead so that the INPUT dialog raised by RUN.EXE closes with Cancel and the listing
    // stays as it was.
    cancel_input();
    double_click(2);
    ASSERT_EQ(prompts(), (Lines{"Edit: Playlist item:"}));
    EXPECT_EQ(inputs()[0].preset, "RUN.EXE");
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "HELLO.MRW", "RUN.EXE"}));

    // Opening a playlist leaves browsing, so the mode falls back to 0 and the list holds the
    // file's two lines and the empty terminator. The working folder does not move.
    double_click(1);
    EXPECT_EQ(s.browse_mode, 0);
    EXPECT_EQ(composer::all_lines(s), (Lines{"HELLO.GIF", ">wait", ""}));
    EXPECT_EQ(p.working_dir, dir.string());
}

TEST_F(Browser, CutRefusesCategoriesAndDeletesOnlyAListedFile)
{
    write("A.VLN", "card");
    write("B.VLN", "card");
    write("XMAS/KEEP.MRW", "x");
    // A link to a playlist in another folder, to show that deleting the entry touches the link and
    // not what it points to.
    fs::create_symlink(dir / "XMAS" / "KEEP.MRW", dir / "LINK.MRW");
    composer::browse(s, cmd::browse_local, "");
    ASSERT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]", "A.VLN", "B.VLN", "LINK.MRW"}));
    struct Case { int line; std::optional<platform::Answer> answer; Lines told; Lines left; };
    const Case cases[] = {
        {1, std::nullopt, {"Vorlin: Select a category or open a card."}, {"[..]", "[XMAS]", "A.VLN", "B.VLN", "LINK.MRW"}},
        {2, platform::Answer::no, {"A.VLN: Delete above from disk?"}, {"[..]", "[XMAS]", "A.VLN", "B.VLN", "LINK.MRW"}},
        {2, platform::Answer::yes, {"A.VLN: Delete above from disk?"}, {"[..]", "[XMAS]", "B.VLN", "LINK.MRW"}},
        // The link goes; the playlist it names stays.
        {3, platform::Answer::yes, {"LINK.MRW: Delete above from disk?"}, {"[..]", "[XMAS]", "B.VLN"}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The refusal row has no answer, since a category is turned down without the delete
        // question being asked.
        if (c.answer) boxes.answer_next(*c.answer);
        composer::select_line(s, c.line);
        give(cmd::cut);
        EXPECT_EQ(boxes.lines(), c.told) << c.line;
        EXPECT_EQ(composer::all_lines(s), c.left) << c.line;
    }
    EXPECT_FALSE(fs::exists(dir / "A.VLN"));
    EXPECT_TRUE(fs::exists(dir / "B.VLN"));
    // Asks about the link itself. fs::exists follows links, so it would answer for the target
    // instead.
    EXPECT_FALSE(fs::is_symlink(dir / "LINK.MRW"));
    EXPECT_TRUE(fs::exists(dir / "XMAS" / "KEEP.MRW"));

    // A file gone behind the listing's back: the delete fails and says so.
    fs::remove(dir / "B.VLN");
    boxes.clear();
    boxes.answer_next(platform::Answer::yes);
    composer::select_line(s, 2);
    give(cmd::cut);
    EXPECT_EQ(boxes.lines(), (Lines{"B.VLN: Delete above from disk?", "B.VLN: Unable to delete above file."}));
    // The line stays in the list when the delete fails; it is taken out only after a delete that
    // worked, as in the cases above.
    EXPECT_EQ(composer::all_lines(s), (Lines{"[..]", "[XMAS]", "B.VLN"}));
}

// A plain TEST, because both functions work on numbers alone and need no window or folder.
TEST(ThumbnailSize, DivisorAndDrawnSize)
{
    struct Case { int w, h, d, drawn_w, drawn_h; };
    // The rows agree with a divisor counted in sixths: drawn size is size * 6 / divisor, rounded
    // down. For 570 by 300 and 61 that is 3420 / 61 = 56 and 1800 / 61 = 29. Divisor 6 keeps the
    // full size, and 57 by 49 is the largest picture that gets it; 58 wide already takes 7 and
    // shrinks to 49.
    const Case cases[] = {
        {570, 300, 61, 56, 29},
        {40, 40, 6, 40, 40},
        {57, 49, 6, 57, 49},
        {58, 10, 7, 49, 8},
        {10, 50, 7, 8, 42},
        {4000, 4000, 490, 48, 48},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(composer::thumbnail_divisor(c.w, c.h), c.d) << c.w << "x" << c.h;
        const auto drawn = composer::thumbnail_drawn_size(c.w, c.h, c.d);
        EXPECT_EQ(drawn.width, c.drawn_w) << c.w << "x" << c.h;
        EXPECT_EQ(drawn.height, c.drawn_h) << c.w << "x" << c.h;
        // The limits hold whichever side is the tight one: width decides for 58 by 10, height for
        // 10 by 50.
        EXPECT_LE(drawn.width, 57);
        EXPECT_LE(drawn.height, 49);
    }
}

TEST_F(Browser, WhichPictureStandsForAnEntry)
{
    // With HELLO.BMP and HELLO.GIF both there, the BMP is expected, whichever card extension the
    // entry has.
    write("HELLO.BMP", "x");
    write("HELLO.GIF", "x");
    write("only.gif", "x");
    // No picture bears the name PLAY, so the playlist's lines decide. POSE.GIF stands between
    // ">actor" and ">END" and is passed over; PICS\SHOWN.GIF is the first that counts, and
    // LATER.GIF is not reached.
    write("PLAY.MRW", ">actor 1\r\nPOSE.GIF\r\n>END\r\n>wait\r\nPICS\\SHOWN.GIF\r\nLATER.GIF\r\n");
    write("POSE.GIF", "x");
    write("pics/shown.gif", "x");
    write("XMAS/XMAS.GIF", "x");
    write("EMPTY.MRW", ">wait\r\n");
    composer::ThumbnailCache cache;
    const std::string d = dir.string();
    struct Case { std::string entry; std::optional<std::string> picture; };
    // Names are matched without letter case, and the path returned has the spelling found on disk:
    // ONLY.EXE gives "only.gif", and PICS\SHOWN.GIF with its backslash gives "pics/shown.gif". The
    // entry PLAY.VLN also finds its lines in PLAY.MRW, as no PLAY.VLN exists.
    const Case cases[] = {
        {"HELLO.VLN", d + "/HELLO.BMP"},
        {"HELLO.MRW", d + "/HELLO.BMP"},
        {"ONLY.EXE", d + "/only.gif"},
        {"PLAY.VLN", d + "/pics/shown.gif"},
        {"[XMAS]", d + "/XMAS/XMAS.GIF"},
        {"POSE.GIF", d + "/POSE.GIF"},
        {"[..]", std::nullopt},
        {"EMPTY.VLN", std::nullopt},
        {"MISSING.VLN", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(composer::find_thumbnail_picture(cache, d, c.entry), c.picture) << c.entry;
}

TEST_F(Browser, AThumbnailReadsPicturesOnly)
{
    // A card under a picture's name: a command line and an embedded file
    // before its first picture, which alone is read.
    std::string card_blocks = media::card_block("CMD", std::string(">exit\0", 6));
    card_blocks += media::card_block("FIL", "HELLO.TXT");
    write("CARD.GIF", picture_files::solid_gif(8, 8, red, card_blocks));
    std::string comments;
    // One block more than a thumbnail may read, so the image behind them is out of reach. The
    // explicit length 5 keeps the closing zero byte, which a plain C string would drop.
    for (int i = 0; i < composer::thumbnail_max_blocks + 1; ++i) comments += std::string("\x21\xFE\x01x\x00", 5);
    write("ENDLESS.GIF", picture_files::solid_gif(8, 8, red, comments));
    // Well-formed blocks but no image, so the reader comes to the end without a picture and must
    // give none.
    write("NOIMAGE.GIF", media::gif_screen(8, 8) + card_blocks + ";");
    // Comment blocks are five bytes long, so cutting at 5 * 100 ends between two of them and never
    // inside one. A hundred blocks before the image are still within the limit.
    write("SMALL.GIF", picture_files::solid_gif(8, 8, green, comments.substr(0, 5 * 100)));
    write("HUGE.GIF", media::gif_screen(8, 8) + std::string("\x2C\0\0\0\0\xFF\x7F\xFF\x7F\0\x08\x00;", 14));
    // Counted before any thumbnail is read and again at the end: equal counts show that the file
    // embedded in the card blocks was not written out to the folder.
    const std::size_t files_before = std::distance(fs::directory_iterator(dir), fs::directory_iterator{});
    composer::ThumbnailCache cache;
    struct Case { std::string file; std::optional<platform::Colour> colour; };
    const Case cases[] = {
        {"CARD.GIF", red_pixel}, {"SMALL.GIF", green_pixel}, {"ENDLESS.GIF", std::nullopt},
        {"NOIMAGE.GIF", std::nullopt}, {"HUGE.GIF", std::nullopt},
    };
    for (const auto& c : cases) {
        // A null pointer means that no thumbnail could be made; the ASSERT below checks that this
        // happens for exactly the files with no colour given.
        const composer::Thumbnail* t = cache.get((dir / c.file).string());
        ASSERT_EQ(t != nullptr, c.colour.has_value()) << c.file;
        if (t) {
            // (3, 3) lies well inside an 8 by 8 picture, which is small enough to be drawn at full
            // size.
            EXPECT_EQ(t->picture.at(3, 3), *c.colour) << c.file;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), files_before);
    EXPECT_TRUE(boxes.lines().empty());
}

TEST_F(Browser, ItemsShowTheStripAndTheFramedPicture)
{
    write("BIG.BMP", picture_files::solid_bmp(570, 300, red));
    write("TINY.GIF", picture_files::solid_gif(40, 40, green));
    playlist({"BIG.BMP", "TINY.GIF", ">wait"});
    // Both entries must be picture items before their pixels are read; with the standard height
    // the coordinates below would lie outside the surface.
    ASSERT_EQ(heights()[0], 52);
    ASSERT_EQ(heights()[1], 52);
    const platform::Colour grey = platform::rgb(128, 128, 128), black = 0, white = platform::rgb(255, 255, 255);
    struct Case { int line; int w, h; platform::Colour inside; };
    for (const Case c : {Case{0, 56, 29, red_pixel}, Case{1, 40, 40, green_pixel}}) {
        const platform::Surface item = draw(c.line);
        // The frame round the picture, the picture drawn from (6, 1) at its thumbnail size.
        EXPECT_EQ(item.at(5, 0), black);
        EXPECT_EQ(item.at(62, 50), black);
        EXPECT_EQ(item.at(6, 1), c.inside);
        // The picture starts at (6, 1), so its last pixel is (5 + w, h) and the next column and
        // row are 6 + w and 1 + h. For 56 by 29, (61, 29) is the last red pixel, while (62, 1) and
        // (6, 30) are no longer red.
        EXPECT_EQ(item.at(5 + c.w, c.h), c.inside) << c.line;
        EXPECT_NE(item.at(6 + c.w, 1), c.inside) << c.line;
        EXPECT_NE(item.at(6, 1 + c.h), c.inside) << c.line;
        EXPECT_EQ(item.at(68, 20), black);   // the strip's edge
    }
    // Holes at 0, 8, 16, 25, 34 and 43 down both edges, the strip between them.
    const platform::Surface item = draw(0);
    std::vector<int> holes;
    // A hole counts where a black pixel has a white one right below it, at x = 2 and x = 65 alike.
    // The loop stops one row early because it also reads row y + 1.
    for (int y = 0; y + 1 < 52; ++y)
        if (item.at(2, y) == black && item.at(2, y + 1) == white && item.at(65, y) == black && item.at(65, y + 1) == white)
            holes.push_back(y);
    EXPECT_EQ(holes, (std::vector<int>{0, 8, 16, 25, 34, 43}));

    // Switched off: the same height and strip, no picture.
    s.no_thumbs = 8;
    const platform::Surface off = draw(0);
    // The height follows from there being a picture for the line, not from whether it is shown, so
    // switching thumbnails off does not change the layout.
    EXPECT_EQ(heights()[0], 52);
    // (20, 20) was red before: it lies within the 56 by 29 picture drawn from (6, 1). Now the
    // strip's grey shows there.
    EXPECT_EQ(off.at(20, 20), grey);
    EXPECT_EQ(off.at(2, 1), white);
    EXPECT_EQ(off.at(68, 20), black);
}

TEST_F(Browser, PicturesAreDecodedOnceAndAgainWhenTheFileChanges)
{
    write("PIC.GIF", picture_files::solid_gif(20, 20, red));
    playlist({"PIC.GIF"});
    EXPECT_EQ(draw(0).at(10, 10), red_pixel);
    EXPECT_EQ(draw(0).at(10, 10), red_pixel);
    // Two drawings, one decoding: the second took the kept picture. The count runs on through the
    // test, so the change below brings it to 2.
    EXPECT_EQ(s.thumbnails.decode_count(), 1u);
    // The same size written again: the stamp still tells the change.
    write("PIC.GIF", picture_files::solid_gif(20, 20, green));
    EXPECT_EQ(draw(0).at(10, 10), green_pixel);
    EXPECT_EQ(s.thumbnails.decode_count(), 2u);
    // A new picture of higher rank for a listed card shows next time.
    write("CARD.MRW", "PIC.GIF\r\n");
    composer::browse(s, cmd::browse_local, "");
    ASSERT_EQ(composer::all_lines(s), (Lines{"[..]", "CARD.MRW"}));
    // CARD.MRW has no picture of its own name yet, so the first one in its playlist, PIC.GIF,
    // stands for it, green since the rewrite.
    EXPECT_EQ(draw(1).at(10, 10), green_pixel);
    write("CARD.BMP", picture_files::solid_bmp(20, 20, red));
    // No new listing is made between the two drawings, so the picture for an entry has to be
    // looked for again at drawing time and not fixed when the folder was listed.
    EXPECT_EQ(draw(1).at(10, 10), red_pixel);
}

TEST_F(Browser, TheOpenDialogPreviewsTheSelectedFilesThumbnail)
{
    write("HELLO.MRW", "HELLO.GIF\r\n");
    write("HELLO.GIF", picture_files::solid_gif(30, 20, green));
    write("NOTES.TXT", "x");
    // The dialog closes with Cancel at once, but the request is recorded together with its preview
    // function, which the test then calls itself.
    cancel_file();
    composer::file_dialog(s, "*.mrw", dir.string());
    ASSERT_EQ(platform::file_dialogs_asked().size(), 1u);
    // Called after file_dialog has returned, so whatever the function refers to has to outlive
    // that call.
    const platform::FilePreview preview = platform::file_dialogs_asked()[0].preview;
    ASSERT_TRUE(preview);
    const auto shown = preview((dir / "HELLO.MRW").string());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), composer::preview_width);
    EXPECT_EQ(shown->at(0, 0), 0u);              // the frame
    // The frame's far corner. With (0, 0) as the near one, it leaves 57 by 49 pixels inside, the
    // largest thumbnail size.
    EXPECT_EQ(shown->at(58, 50), 0u);
    EXPECT_EQ(shown->at(2, 2), green_pixel);     // the picture inside it, at its own size
    // A 30 by 20 picture drawn from (2, 2) ends at (31, 21), and (32, 22) is the first point past
    // it.
    EXPECT_EQ(shown->at(31, 21), green_pixel);
    EXPECT_NE(shown->at(32, 22), green_pixel);
    // A file with no picture gives an empty result, not a blank surface.
    EXPECT_FALSE(preview((dir / "NOTES.TXT").string()));
}

TEST_F(Browser, TheFirstStartAfterAnInstallIntroducesAndListsTheSamples)
{
    folder("SAMPLES/WELCOME");
    const std::string samples = (dir / "SAMPLES").string();
    struct Case { const char* installed; const char* introduced; bool welcomed; };
    // The welcome comes only with Installed set and Introduced empty. That row must stay last,
    // because the check after the loop relies on the Introduced setting it leaves.
    const Case cases[] = {
        {"", "", false},     // not installed: a build run from its folder
        {"1", "1", false},   // installed, introduced already
        {"1", "", true},     // the install cleared Introduced
    };
    for (const auto& c : cases) {
        // Both settings are written for each row, as the profile keeps what the row before left
        // there.
        platform::write_profile_string("Mirawen", "Installed", c.installed);
        platform::write_profile_string("Mirawen", "Introduced", c.introduced);
        // The dialog record grows over the whole test, so a new dialog is told by the count going
        // up by one. That comparison also comes before back(), which must not be called on an
        // empty record.
        const std::size_t asked = headless.dialogs_asked().size();
        composer::load_lines(s, {""});
        s.browse_mode = 0;
        EXPECT_EQ(composer::welcome_after_install(s, samples), c.welcomed) << c.installed << c.introduced;
        const bool introduced = headless.dialogs_asked().size() == asked + 1 && headless.dialogs_asked().back() == "WELCOME";
        EXPECT_EQ(introduced, c.welcomed);
        // A start without the welcome leaves the single empty line loaded above; with it, the
        // samples folder is listed.
        EXPECT_EQ(composer::all_lines(s), (c.welcomed ? Lines{"[..]", "[WELCOME]"} : Lines{""}));
        EXPECT_EQ(platform::get_profile_string("Mirawen", "Introduced", "", 10), c.welcomed ? "1" : c.introduced);
    }
    // Once introduced, the next start opens as usual.
    EXPECT_FALSE(composer::welcome_after_install(s, samples));
    platform::write_profile_string("Mirawen", "Installed", "");
    platform::write_profile_string("Mirawen", "Introduced", "");
}

TEST_F(Browser, ShowThumbnailsTogglesTheSettingAndTheCheckMark)
{
    const platform::Menu menu = platform::load_menu(resources::cardmenu());
    // The command is given no menu, so the one whose check mark is tested has to be attached to
    // the window first.
    platform::set_menu(window, menu);
    s.no_thumbs = 0;
    // The setting says "no thumbnails", so the check mark is its reverse: shown at 0, gone at 8.
    // The rows follow from the starting value 0, as each command flips what the one before left.
    for (const auto& [no_thumbs, stored, checked] : {std::tuple{8, "8", false}, std::tuple{0, "0", true}}) {
        give(cmd::show_thumbnails);
        EXPECT_EQ(s.no_thumbs, no_thumbs);
        EXPECT_EQ(platform::get_profile_string("Mirawen", "NoThumbs", "", 10), stored);
        EXPECT_EQ(platform::is_menu_item_checked(menu, cmd::show_thumbnails), checked);
    }
}

} // namespace
