// Printing a picture through the device setting into a PDF file, read back
// with poppler's tools to see where and how large it landed.
#include "platform/file.h"
#include "platform/print.h"
#include "platform/profile.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Prints a small picture to a PDF and measures the result with outside tools, and also checks how
// device settings are split and which devices are refused. The job takes its device from the
// profile file, so VORLIN_INI is set before the setting is written and read. The job is opened,
// its document started, the picture drawn, the page and document ended, and the job released
// before the file is examined. The page is then rendered at 300 dots per inch, the job's own
// resolution, so one pixel of the image is one printer dot.
std::string run(const std::string& command)
{
    std::string out;
    // The pointer closes the pipe on every way out; a null pipe is not passed to pclose.
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(command.c_str(), "r"), ::pclose);
    if (!p) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    return out;
}

// The shell prints where a known command is found and nothing for an unknown one, so empty output
// means absent.
bool have(const char* tool) { return !run(std::string("command -v ") + tool).empty(); }

// Reads a binary PPM (P6) into width, height and RGB bytes.
bool read_ppm(const std::string& path, int& w, int& h, std::string& rgb)
{
    auto bytes = platform::read_whole_file(path);
    if (!bytes) return false;
    int maxval = 0, consumed = 0;
    // %n stores how many characters were read and is not counted in the result, hence 3 and not 4.
    // A maximum of 255 means one byte per colour channel, which the size check below relies on.
    if (std::sscanf(bytes->c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &consumed) != 3 || maxval != 255) return false;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more would lose
    // pixels whose value happens to look like a blank.
    rgb = bytes->substr(static_cast<std::size_t>(consumed) + 1);
    return rgb.size() >= static_cast<std::size_t>(w) * h * 3;
}

TEST(PrinterDevice, SettingSplitsAtTheFirstTwoCommas)
{
    // Commas after the second belong to the port, so a file path may contain them:
    // "PDF,pdf,/tmp/a,b.pdf" keeps "/tmp/a,b.pdf" whole, and ",,," leaves "," as the port.
    struct Case { const char* setting; const char* name; const char* driver; const char* port; } cases[] = {
        {",,,", "", "", ","},
        {"HP LaserJet,HPPCL,LPT1:", "HP LaserJet", "HPPCL", "LPT1:"},
        {"PDF,pdf,/tmp/a,b.pdf", "PDF", "pdf", "/tmp/a,b.pdf"},
        {"OnlyName", "OnlyName", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const auto d = platform::parse_printer_device(c.setting);
        EXPECT_EQ(d.name, c.name) << c.setting;
        EXPECT_EQ(d.driver, c.driver) << c.setting;
        EXPECT_EQ(d.port, c.port) << c.setting;
    }
}

TEST(Printing, PictureLandsInThePdfAtItsPlaceAndSize)
{
    if (!have("pdfinfo") || !have("pdftoppm")) GTEST_SKIP() << "poppler-utils not installed";
    const std::string dir = test_support::make_temp_dir("vorlin-print");
    ASSERT_FALSE(dir.empty());
    ::setenv("VORLIN_INI", (dir + "/win.ini").c_str(), 1);
    const std::string pdf = dir + "/Stage.PDF";
    // The third field, the port, is the path of the file to print into.
    ASSERT_TRUE(platform::write_profile_string("windows", "device", "Vorlin PDF,pdf," + pdf));
    // a link planted at the PDF's name is replaced, not written through
    ASSERT_TRUE(platform::write_whole_file(dir + "/victim", "keep"));
    ASSERT_EQ(::symlink((dir + "/victim").c_str(), pdf.c_str()), 0);

    auto job = platform::PrintJob::open(platform::default_printer_device());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->dots_per_inch_x(), 300);
    // A4 is 8.27 x 11.69 inches.
    EXPECT_NEAR(job->page_size().width, 2480, 1);
    // A4 is 210 x 297 mm; at 300 dots per inch that is 2480.3 x 3507.9 dots, so a tolerance of 1
    // covers either rounding.
    EXPECT_NEAR(job->page_size().height, 3508, 1);
    // A 200 x 100 picture at one sixtieth of an inch per pixel: 1000 x 500 dots.
    platform::Surface picture(200, 100, 0xFF0000);
    // The blue first column marks the left edge, so a mirrored picture would be noticed.
    for (int y = 0; y < 100; ++y) picture.set(0, y, 0x0000FF);
    ASSERT_TRUE(job->start_document("printing"));
    ASSERT_TRUE(job->stretch_picture(picture, platform::Rect::of(50, 50, 1000, 500)));
    ASSERT_TRUE(job->end_page());
    ASSERT_TRUE(job->end_document());
    // Releases the job before its output is read.
    job.reset();
    EXPECT_EQ(platform::read_whole_file(dir + "/victim"), "keep");
    struct stat st {};
    // lstat looks at the name itself; stat would follow a link and report a regular file even if
    // the link were still there.
    ASSERT_EQ(::lstat(pdf.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    const std::string info = run("pdfinfo '" + pdf + "'");
    // Returns what follows "name:" up to the end of its line, without the leading blanks, or an
    // empty string if the name is absent.
    auto field = [&](const std::string& name) {
        const auto at = info.find(name + ":");
        if (at == std::string::npos) return std::string();
        const auto start = info.find_first_not_of(' ', at + name.size() + 1);
        return info.substr(start, info.find('\n', start) - start);
    };
    EXPECT_EQ(field("Pages"), "1") << info;
    EXPECT_EQ(field("Page size"), "595 x 842 pts (A4)") << info;
    EXPECT_EQ(field("Title"), "printing") << info;

    // With -singlefile the tool adds no page number, so the output is page.ppm.
    ASSERT_EQ(std::system(("pdftoppm -r 300 -singlefile '" + pdf + "' '" + dir + "/page'").c_str()), 0);
    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(read_ppm(dir + "/page.ppm", w, h, rgb));
    // The bounds start inside out, so the first inked pixel sets all four. If nothing was printed,
    // right stays -1 and the size checks fail.
    int left = w, top = h, right = -1, bottom = -1, blue_right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3);
            // One dark channel is enough: pure red is bright in red but has green and blue at 0,
            // while white paper has none below 128.
            const bool ink = p[0] < 128 || p[1] < 128 || p[2] < 128;
            if (!ink) continue;
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x), bottom = std::max(bottom, y);
            // Red pixels fail this test on both channels, so only the blue column moves
            // blue_right.
            if (p[2] > 128 && p[0] < 128) blue_right = std::max(blue_right, x);
        }
    EXPECT_NEAR(left, 50, 1);
    EXPECT_NEAR(top, 50, 1);
    // Both edges are inked pixels, so the width needs the extra 1: dots 50 to 1049 make 1000.
    EXPECT_NEAR(right - left + 1, 1000, 2);
    EXPECT_NEAR(bottom - top + 1, 500, 2);
    EXPECT_NEAR(blue_right, 54, 1);   // the first picture column is five dots wide
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Printing, NoDeviceMeansNoJob)
{
    // The output folder does not exist, so opening already fails, before any document is started.
    EXPECT_EQ(platform::PrintJob::open({"x", "y", "/no/such/folder/out.pdf"}), nullptr);
    EXPECT_EQ(platform::PrintJob::open({"No Such Printer Anywhere", "", ""}), nullptr);
}

} // namespace
