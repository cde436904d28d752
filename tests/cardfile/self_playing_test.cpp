// The self-playing build: the stub and the marker before the card, once,
// in every pass, and every offset in the card counted from the start of the
// whole file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "card_test_support.h"
#include "cardfile/batch_commands.h"
#include "cardfile/card_marker.h"
#include "cardfile/self_playing.h"
#include "platform/file_system.h"

namespace {

using cardfile::BuildResult;
using cardtest::CardTest;

class SelfPlaying : public CardTest {
protected:
    BuildResult build_self_playing(std::initializer_list<std::string> lines, const std::string& stub)
    {
        cardfile::PlaylistLines p = cardtest::playlist(lines);
        cardfile::BuildOptions options;
        options.output = dir.file("CARD");
        options.base_dir = dir.path();
        options.announce_second_pass = false;
        options.after_pass = [this](int pass, const std::string& written) {
            pass_bytes[pass] = platform::read_whole_file(written).value_or("");
        };
        cardfile::CardBuild card_build;
        return cardfile::build_self_playing_card(card_build, p, options, stub);
    }
    std::string output() const { return dir.read("CARD"); }
};

std::string marker() { return std::string(cardfile::card_marker()); }

// Program-like bytes that hold no marker.
std::string program_bytes(std::size_t n, unsigned seed)
{
    std::string b = cardtest::random_bytes(n, seed);
    // The marker starts with '>', so bytes without that character cannot contain it by chance.
    std::replace(b.begin(), b.end(), '>', 'x');
    return b;
}

TEST_F(SelfPlaying, TheStubAndOneMarkerComeBeforeTheCardInEveryPass)
{
    const std::string program = program_bytes(5000, 3);
    const struct {
        const char* name;
        std::string stub;
    } stubs[] = {
        {"stub without a marker", program},
        {"stub that ends with a marker", program + marker()},
        // A finished self-playing card used as the stub: its old card goes.
        {"finished self-playing card", program + marker() + "GIF89a an old card;"},
    };
    for (const auto& s : stubs) {
        SCOPED_TRACE(s.name);
        // The map outlives each round, and passes kept from the stub before must not count towards
        // the two expected below.
        pass_bytes.clear();
        dir.write("STUB", s.stub);
        // A loop to a label further down makes the build take two passes.
        ASSERT_EQ(build_self_playing({">loop #later", ">delay 1", "#later", ">delay 2"}, dir.file("STUB")),
                  BuildResult::built);
        // All three stubs must lead to the same 5009 bytes: the marker is added to the first,
        // taken over from the second, and in the third everything after it is dropped.
        const std::string prefix = program + marker();
        ASSERT_EQ(pass_bytes.size(), 2u);
        for (const auto& [pass, bytes] : pass_bytes) {
            EXPECT_EQ(bytes.substr(0, prefix.size()), prefix) << "pass " << pass;
            EXPECT_EQ(bytes.substr(prefix.size(), 6), "GIF89a") << "pass " << pass;
        }
        const std::string card = output();
        EXPECT_EQ(card, pass_bytes.at(2));
        // The search starts behind those 5009 bytes, so it would find a marker that was written a
        // second time.
        EXPECT_EQ(card.find(marker(), prefix.size()), std::string::npos);
        EXPECT_TRUE(platform::has_run_bit(dir.file("CARD")));
    }
}

TEST_F(SelfPlaying, EveryOffsetInTheCardCountsFromTheStartOfTheWholeFile)
{
    cardtest::make_gif(dir.file("POSE.GIF"), {});
    cardtest::make_wav(dir.file("SOUND.WAV"), 300);
    dir.write("NOTE.TXT", "hello");
    const std::string program = program_bytes(33592, 9);
    dir.write("VLPAK", program);
    ASSERT_EQ(build_self_playing({">loop #later", ">actor bird", "pose.gif", ">end", ">start 1 bird",
                                  ">preload", "note.txt", ">end", ">text 1 file note.txt", "sound.wav",
                                  ">delay 1", "sound.wav", "#later", ">delay 1"},
                                 dir.file("VLPAK")),
              BuildResult::built);
    const std::string bytes = output();
    const std::int64_t first = static_cast<std::int64_t>(program.size() + marker().size());
    ASSERT_EQ(first, 33601);
    // parse_card sees only the card and so counts from the card's own start. Adding `first` turns
    // its offsets into positions in the whole file, the form in which the control lines must give
    // theirs.
    const cardtest::RawCard card = cardtest::parse_card(bytes.substr(static_cast<std::size_t>(first)));
    std::set<std::int64_t> block_starts;
    for (const auto& b : card.blocks) block_starts.insert(b.offset + first);

    int references = 0;
    for (const std::string& line : cardtest::control_lines(card)) {
        for (const std::string word : {">REPFIL ", "LOOP ", "FILE ", ">START 1 "}) {
            const std::size_t at = line.find(word);
            if (at == std::string::npos) continue;
            // The decimal offset follows the word directly, and stoll stops at the first character
            // that is not a digit, so text after the number does no harm.
            const std::int64_t offset = std::stoll(line.substr(at + word.size()));
            ++references;
            EXPECT_GE(offset, first) << line;
            // Each names the start of a block (for >START, the one after >ACTOR).
            EXPECT_TRUE(block_starts.count(offset)) << line;
        }
    }
    // The playlist has one loop, one start, one text from a file and one repeated sound. Without
    // this count the checks above would also pass on a card that holds no reference at all.
    EXPECT_EQ(references, 4);
}

TEST_F(SelfPlaying, AStubThatCannotBeOpenedWritesNoCard)
{
    // An older card stands at the output name, so comparing it afterwards shows that the failed
    // build left that name alone.
    dir.write("CARD", "the card of an earlier build");
    EXPECT_EQ(build_self_playing({">delay 1"}, dir.file("NOSUCH")), BuildResult::failed);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("NOSUCH") + ": Error opening above file"});
    EXPECT_EQ(output(), "the card of an earlier build");
}

TEST_F(SelfPlaying, TheCardIsNeverWrittenOverItsOwnStub)
{
    const std::string program = program_bytes(2000, 4);
    dir.write("CARD", program);
    // Output and stub are the same file here. Writing the card would destroy the very program it
    // is to be put behind, so the build must fail with the file unchanged.
    EXPECT_EQ(build_self_playing({">delay 1"}, dir.file("CARD")), BuildResult::failed);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("CARD") + ": The card would replace above file."});
    EXPECT_EQ(output(), program);
}

TEST_F(SelfPlaying, TheBuildCommandNamesTheCardExeAndTakesNoPreview)
{
    dir.write("hello.mrw", ">delay 1\r\n");
    // No vlpak beside this test program: the program itself is the stub.
    ASSERT_EQ(cardfile::build_command({dir.file("hello.mrw"), "--self-playing"}), 0);
    const std::string program = platform::read_whole_file("/proc/self/exe").value_or("");
    const std::string card = dir.read("hello.EXE");
    ASSERT_FALSE(program.empty());
    // The program holds no whole marker, so it is copied to its end and a marker follows: nine
    // bytes with the zero byte, then the six of the GIF signature.
    EXPECT_EQ(card.substr(0, program.size()), program);
    EXPECT_EQ(card.substr(program.size(), 9 + 6), marker() + "GIF89a");

    testing::internal::CaptureStderr();
    // The refused pair of options gives exit code 2 and the usage text, as against 0 for a
    // finished build.
    EXPECT_EQ(cardfile::build_command({dir.file("hello.mrw"), "--self-playing", "--preview"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage"), std::string::npos);
}

} // namespace
