// Feeds arbitrary bytes as a card to the card walker: block heads, control
// lines, embedded files unpacked (stored and compressed), the repeat bits,
// a card found after the marker. Files may only appear as numbered
// temporary files inside the directory given for them, and nothing may
// appear anywhere else.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/card_walk.h"
#include "cardfile/file_table.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok)
{
    if (!ok) std::abort();
}

// Every file in `dir` is "<n>~MRW.<three letters or digits>", n from 1 to 99.
void check_names(const fs::path& dir)
{
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::size_t at = name.find("~MRW.");
        check(at != std::string::npos && at > 0 && at <= 2 && name.size() == at + 8);
        for (std::size_t i = 0; i < at; ++i) check(name[i] >= '0' && name[i] <= '9');
        check(cardfile::is_safe_tag(name.substr(at + 5)));
        check(entry.is_regular_file());
    }
}

struct Setup {
    fs::path work;
    fs::path out;
    Setup()
    {
        platform::set_box_handler([](const platform::BoxRecord& b) { return platform::safe_answer(b.style); });
        work = fs::current_path() / ("card-reader-" + std::to_string(::getpid()));
        out = work / "out";
        fs::create_directories(out);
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
    const std::string card = (setup.work / "card.vln").string();
    platform::write_whole_file(card, std::string_view(reinterpret_cast<const char*>(data), size));

    const cardfile::WalkResult listed = cardfile::walk_card(card);
    for (const auto& b : listed.blocks) check(b.offset >= 0 && b.offset <= static_cast<std::int64_t>(size));

    cardfile::WalkResult unpacked = cardfile::walk_card(card, setup.out.string());
    cardfile::FileTable& files = unpacked.files;
    check(unpacked.files_written <= cardfile::max_table_entries);
    check(files.count() == unpacked.files_written || unpacked.extract_failed ||
          files.count() >= unpacked.files_written);

    // Which numbered files the unpacking kept: one it refused (broken or
    // empty stream, past a cap) keeps its number but leaves no file.
    std::vector<bool> kept(static_cast<std::size_t>(files.count()) + 1);
    for (int n = 1; n <= files.count(); ++n) kept[static_cast<std::size_t>(n)] = fs::is_regular_file(files.path(n));

    // Revisit every file found and ask for images and files by number.
    {
        platform::File f = platform::File::open_read(card);
        for (int n = 0; n <= files.count() + 1; ++n) {
            f.seek(size > 0 ? data[0] % (size + 1) : 0);
            const auto again = cardfile::file_again(f, files, n, n % 2 == 0);
            if (again.handed_on())
                check(again.number == n && fs::exists(again.path) == kept[static_cast<std::size_t>(n)]);
        }
        for (int n = 1; n <= files.count(); ++n) {
            f.seek(files.entry(n).offset);
            if (f.read_byte() == 0x21 && f.read_byte() == 0xFF) {
                if (const auto head = cardfile::read_card_block_head(f))
                    check(cardfile::read_embedded_file(f, files, files.entry(n).offset, head->tag_view(), true)
                              .result == cardfile::FileResult::known);
            }
        }
        cardfile::image_again(cardfile::ImageTable{}, size > 1 ? data[1] : 0);
    }

    check_names(setup.out);
    // Nothing but the card and the output directory in the work directory.
    for (const auto& entry : fs::directory_iterator(setup.work)) {
        const std::string name = entry.path().filename().string();
        check(name == "card.vln" || name == "out");
    }
    for (const auto& entry : fs::directory_iterator(setup.out)) fs::remove(entry.path());
    return 0;
}
