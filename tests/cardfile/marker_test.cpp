// The card marker and the search for a card after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "cardfile/card_marker.h"
#include "cardfile/marker_search.h"
#include "fixtures.h"
#include "platform/file.h"

namespace {

std::string marker() { return std::string(cardfile::card_marker()); }

TEST(CardMarker, IsEightCharactersAndAZeroByte)
{
    const std::string m = marker();
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m.substr(0, 4), ">>MA");
    EXPECT_EQ(m.substr(4, 4), "RK<<");
    EXPECT_EQ(m[8], '\0');
}

// A program that holds the whole marker would find itself as a card.
TEST(CardMarker, NeverStandsWholeInTheProgramFile)
{
    const auto self = platform::read_whole_file("/proc/self/exe");
    ASSERT_TRUE(self.has_value());
    const std::string m = marker().substr(0, 8);
    EXPECT_EQ(self->find(m), std::string::npos);
}

struct SearchCase {
    const char* name;
    std::size_t marker_at;    // offset of the marker; npos: none
    std::size_t file_size;
    bool found;
};

class MarkerSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(MarkerSearch, FindsTheCardRightAfterTheZeroByte)
{
    const SearchCase& c = GetParam();
    std::string bytes = cardtest::random_bytes(c.file_size, 7);
    std::replace(bytes.begin(), bytes.end(), '>', 'x');
    if (c.marker_at != std::string::npos) bytes.replace(c.marker_at, 9, marker());
    cardtest::ScratchDir dir;
    dir.write("prog", bytes);
    platform::File f = platform::File::open_read(dir.file("prog"));
    const auto start = cardfile::find_card_after_marker(f);
    ASSERT_EQ(start.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(*start, static_cast<std::int64_t>(c.marker_at + 9));
        EXPECT_EQ(f.tell(), *start);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerSearch,
    testing::Values(SearchCase{"at_start", 0, 500, true},
                    SearchCase{"inside_first_chunk", 50, 500, true},
                    // the search reads pieces of 65536 bytes, each starting 8 bytes
                    // before the end of the one before: a marker at 65530 lies across
                    // the first piece's end, one at 131060 across the second's
                    SearchCase{"across_first_chunk_end", 65530, 70000, true},
                    SearchCase{"across_second_chunk_end", 131060, 140000, true},
                    SearchCase{"last_byte_of_first_chunk", 65527, 65537, true},
                    SearchCase{"far_in", 4003, 5000, true},
                    SearchCase{"last_byte_follows", 490, 500, true},
                    SearchCase{"nothing_follows", 491, 500, false},
                    SearchCase{"absent", std::string::npos, 1000, false},
                    SearchCase{"absent_exact_chunk", std::string::npos, 65536, false},
                    SearchCase{"tiny_file", std::string::npos, 5, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MarkerSearch, StartsFromTheCurrentPosition)
{
    std::string bytes(300, 'a');
    bytes.replace(10, 9, marker());
    bytes.replace(200, 9, marker());
    cardtest::ScratchDir dir;
    dir.write("prog", bytes);
    platform::File f = platform::File::open_read(dir.file("prog"));
    f.seek(50);
    EXPECT_EQ(cardfile::find_card_after_marker(f), 209);
}

} // namespace
