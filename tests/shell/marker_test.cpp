// No program file we build may hold the card marker in one run of bytes:
// a program started without a command line searches its own file for it,
// and a whole copy would be taken for a card.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The marker, put together at run time from bytes that are not the marker
// (each one is stored flipped), so this test's own file does not hold it.
std::string marker_text()
{
    static volatile unsigned char flip = 0x20;
    const unsigned char stored[] = {0x1E, 0x1E, 'm', 'a', 'r', 'k', 0x1C, 0x1C};
    std::string m;
    for (unsigned char c : stored) m.push_back(static_cast<char>(c ^ flip));
    return m;
}

bool holds_marker(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.find(marker_text()) != std::string::npos;
}

bool is_program_file(const std::filesystem::directory_entry& e)
{
    if (!e.is_regular_file()) return false;
    const auto ext = e.path().extension().string();
    if (ext == ".a" || ext == ".o" || ext == ".so") return true;
    const auto perms = e.status().permissions();
    return ext.empty() && (perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

TEST(CardMarker, TheScanFindsAWholeMarker)
{
    EXPECT_EQ(marker_text().size(), 8u);
    EXPECT_EQ(marker_text().substr(0, 2), ">>");
    // A name of this process's own: another run of the tests may share the folder.
    const auto path = std::filesystem::temp_directory_path() / ("vorlin-marker-probe-" + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        out << "MZ\x90" << marker_text() << '\0' << "GIF89a";
    }
    EXPECT_TRUE(holds_marker(path));
    std::filesystem::remove(path);
}

TEST(CardMarker, NoProgramFileOfTheBuildHoldsTheWholeMarker)
{
    const std::filesystem::path built = VORLIN_BUILT_SOURCES;
    std::vector<std::string> scanned, holding;
    for (const auto& e : std::filesystem::recursive_directory_iterator(built)) {
        if (!is_program_file(e)) continue;
        scanned.push_back(e.path().filename().string());
        if (holds_marker(e.path())) holding.push_back(e.path().string());
    }
    // The programs must be among what was scanned, or the test proves nothing.
    EXPECT_NE(std::find(scanned.begin(), scanned.end(), "vorlin"), scanned.end());
    EXPECT_NE(std::find(scanned.begin(), scanned.end(), "libvorlin_cardfile.a"), scanned.end());
#ifdef VORLIN_WITH_VLPAK
    // The stub with the compressed player in it, and the player-only build.
    for (const char* name : {"vlpak", "vlpak_bare", "vorlin-player"})
        EXPECT_NE(std::find(scanned.begin(), scanned.end(), name), scanned.end()) << name;
#endif
    EXPECT_TRUE(holding.empty()) << "holds the marker: " << holding.front();
}

} // namespace
