// Feeds arbitrary text as a playlist to the card compiler and the build
// flow: every line kind, FILE and LOOP rewriting with the evaluator, >START
// resolution with its question (answered either way), >DELAY, >COLORS, file
// lines naming the few files of the work directory. The card written must be
// a complete GIF stream whenever the build succeeds, and the build must end.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "cardfile/build_card.h"
#include "cardfile/card_walk.h"
#include "cardfile/compile_line.h"
#include "cardfile/playlist_lines.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "language/expression.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok)
{
    if (!ok) std::abort();
}

unsigned answer_bits = 0;

struct Setup {
    fs::path work;
    Setup()
    {
        platform::set_box_handler([](const platform::BoxRecord& b) {
            if ((b.style & platform::box::buttons_mask) == platform::box::yes_no) {
                const bool yes = answer_bits & 1;
                answer_bits >>= 1;
                return yes ? platform::Answer::yes : platform::Answer::no;
            }
            return platform::safe_answer(b.style);
        });
        work = fs::current_path() / ("compile-" + std::to_string(::getpid()));
        fs::create_directories(work);
        // A few files for file lines to name: a GIF, a BMP-looking file, data.
        const std::string gif("GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                              "\x21\xF9\x04\x00\x0A\x00\x00\x00"
                              "\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x44\x01\x00\x3B",
                              43);
        platform::write_whole_file((work / "A.GIF").string(), gif);
        platform::write_whole_file((work / "B.WAV").string(), std::string(600, 'w'));
        platform::write_whole_file((work / "C.TXT").string(), "some text");
        platform::write_whole_file((work / "E.DAT").string(), "");
    }
    ~Setup()
    {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    if (size < 2) return 0;
    const bool preview = data[0] & 1;
    answer_bits = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    cardfile::PlaylistLines lines = cardfile::parse_playlist(text);
    for (const std::string& l : lines.lines()) language::evaluate(l);
    const std::size_t before = lines.count();

    cardfile::BuildOptions options;
    options.output = (setup.work / "out.vln").string();
    options.base_dir = setup.work.string();
    options.preview = preview;
    cardfile::CardBuild build;
    const cardfile::BuildResult result = build.run(lines, options);
    check(lines.count() <= before);
    check(build.passes() >= 1 && build.passes() <= 2);
    if (result == cardfile::BuildResult::built) {
        const cardfile::WalkResult walk = cardfile::walk_card(options.output);
        check(walk.complete);
    }
    for (const auto& entry : fs::directory_iterator(setup.work)) {
        const std::string name = entry.path().filename().string();
        check(name == "out.vln" || name == "A.GIF" || name == "B.WAV" || name == "C.TXT" || name == "E.DAT");
    }
    return 0;
}
