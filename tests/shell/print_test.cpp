// Printing the stage into a PDF file through the [windows] device setting,
// read back with poppler's tools.

#include "window_fixture.h"

#include "shell/print_size.h"

#include "platform/file.h"
#include "platform/list_box.h"
#include "platform/print.h"

#include <cstdio>
#include <optional>

namespace {

using shell_test::WindowTest;

// Each case shows in the test list by its name.
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Gives back what the command wrote to standard output. The exit status is dropped and a failed
// start gives an empty string, so callers judge by the text alone; error output is included only
// where the command redirects it.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[512];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

// The value of one "Name:   value" line of pdfinfo's answer.
std::string field(const std::string& info, const std::string& name)
{
    // The leading newline ties the name to the start of a line; the first line has none before it
    // and is tested separately. In "Title:  printing\nPages: 1", "Pages" is found at 16, so the
    // value is looked for from 16 + 1 + 5 + 1 = 23.
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos && info.rfind(name + ":", 0) != 0) return "<none>";
    std::size_t pos = (at == std::string::npos ? 0 : at + 1) + name.size() + 1;
    while (pos < info.size() && info[pos] == ' ') ++pos;
    // On a last line without a newline the count becomes huge, and substr stops at the end of the
    // text.
    return info.substr(pos, info.find('\n', pos) - pos);
}

bool have_poppler()
{
    return run("pdfinfo -v 2>&1").find("pdfinfo") != std::string::npos &&
           run("pdftoppm -v 2>&1").find("pdftoppm") != std::string::npos;
}

// The page rendered at 300 dots per inch in grey, and the box of its dark pixels.
struct Rendered {
    int width = 0;
    int height = 0;
    // Right and bottom are exclusive; left at its default when no pixel is dark.
    platform::Rect ink;
};

std::optional<Rendered> render(const std::string& pdf, const std::string& stem)
{
    run("pdftoppm -r 300 -gray -singlefile '" + pdf + "' '" + stem + "'");
    auto bytes = platform::read_whole_file(stem + ".pgm");
    if (!bytes) return std::nullopt;
    Rendered r;
    int maxval = 0, consumed = 0;
    // %n stores the characters read so far and is not counted in the result, so three matches mean
    // a whole header.
    if (std::sscanf(bytes->c_str(), "P5 %d %d %d%n", &r.width, &r.height, &maxval, &consumed) != 3) return std::nullopt;
    // One whitespace byte parts the header from the pixels: for "P5\n2550 3300\n255\n" consumed is
    // 16 and the pixels start at 17.
    const std::size_t start = static_cast<std::size_t>(consumed) + 1;
    if (bytes->size() < start + static_cast<std::size_t>(r.width) * r.height) return std::nullopt;
    // Starts inside out so that the first dark pixel sets all four sides; right stays -1 if there
    // is none. A single one at (50, 50) gives {50, 50, 51, 51}.
    int left = r.width, top = r.height, right = -1, bottom = -1;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (static_cast<unsigned char>((*bytes)[start + static_cast<std::size_t>(y) * r.width + x]) < 128) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right >= 0) r.ink = {left, top, right, bottom};
    return r;
}

class PrintTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        pdf_ = (env_->dir() / "stage.pdf").string();
        platform::write_profile_string("windows", "device", "PDF file,pdf," + pdf_);
    }
    void stage_of(platform::Size size)
    {
        stage_ = platform::Surface(size.width, size.height, 0);
        shell_test::doubles().player.compose_stage = [this](platform::Surface& target, bool edit_marks) {
            if (shell::current_player().printing) marks_asked_.push_back(edit_marks);   // asked by printing
            target = stage_;
            return true;
        };
    }
    std::string pdf_;
    platform::Surface stage_;
    std::vector<bool> marks_asked_;
};

struct PrintedSizeCase { const char* name; platform::Size picture; };
const PrintedSizeCase printed_size_cases[] = {{"320x200", {320, 200}}, {"640x100", {640, 100}}, {"100x50", {100, 50}}};
class PrintedStage : public PrintTest, public ::testing::WithParamInterface<PrintedSizeCase> {};

TEST_P(PrintedStage, IsPrintedAtASixtiethOfAnInchPerPixelScaledToThePageWidth)
{
    if (!have_poppler()) GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    const platform::Size picture = GetParam().picture;
    const auto job = platform::PrintJob::open(platform::parse_printer_device("x,pdf," + pdf_));
    ASSERT_TRUE(job);
    const int page_width = job->page_size().width;
    const int dpi = job->dots_per_inch_x();

    platform::delete_file(pdf_);
    stage_of(picture);
    card_with_picture(picture);
    ASSERT_TRUE(open("CARD.VLN"));
    headless_->run_for(10);
    shell::window_state().mode.visual_mode = true;   // marks would be drawn on screen, never on paper
    EXPECT_TRUE(headless_->choose_system_menu(window(), resources::syscmd::print));
    EXPECT_FALSE(shell::current_player().printing);
    EXPECT_TRUE(boxes_->boxes().empty());

    const std::string info = run("pdfinfo '" + pdf_ + "'");
    EXPECT_EQ(field(info, "Pages"), "1") << info;
    EXPECT_EQ(field(info, "Title"), "printing") << info;

    const platform::Size expected = shell::printed_size(picture, dpi, job->dots_per_inch_y(), page_width);
    const auto page = render(pdf_, (env_->dir() / "page").string());
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->ink.left, 50, 1);
    EXPECT_NEAR(page->ink.top, 50, 1);
    // A picture scaled to the page width starts at 50 and is cut at the page's edge.
    EXPECT_NEAR(page->ink.right, std::min(50 + expected.width, page->width), 1);
    EXPECT_NEAR(page->ink.height(), expected.height, 1);
    EXPECT_EQ(marks_asked_, (std::vector<bool>{false}));   // never with edit marks
}
INSTANTIATE_TEST_SUITE_P(Print, PrintedStage, ::testing::ValuesIn(printed_size_cases), test_support::CaseName{});

TEST_F(PrintTest, NothingIsPrintedWithoutAStagePictureOrWithoutAPrinter)
{
    // The composer's list on screen: the compositor has nothing to give.
    ASSERT_TRUE(open(""));
    EXPECT_TRUE(headless_->choose_system_menu(window(), resources::syscmd::print));
    EXPECT_FALSE(platform::file_exists(pdf_));

    // A PDF port in a folder that does not exist is no printer at all.
    stage_of({40, 40});
    platform::write_profile_string("windows", "device", "PDF,pdf," + (env_->dir() / "nowhere" / "x.pdf").string());
    shell::print_stage();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_FALSE(shell::current_player().printing);
}

} // namespace
