#pragma once
// A scratch directory with a message recorder, the reader's tables of one
// playback unpacking into it, and a build of a playlist in it.

#include <gtest/gtest.h>

#include <map>

#include "cardfile/build_card.h"
#include "cardfile/file_table.h"
#include "fixtures.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "program_tables_fixture.h"

namespace cardtest {

class CardTest : public test_support::ProgramTablesTest {
protected:
    // Builds `lines` into CARD.VLN of the scratch directory; `passes` says
    // how many passes it made.
    cardfile::BuildResult build(cardfile::PlaylistLines& lines, bool preview = true)
    {
        cardfile::BuildOptions options;
        options.output = card_path();
        options.base_dir = dir.path();
        options.preview = preview;
        options.limits = limits;
        options.after_pass = [this](int pass, const std::string& written) {
            pass_bytes[pass] = platform::read_whole_file(written).value_or("");
        };
        cardfile::CardBuild card_build;
        const cardfile::BuildResult result = card_build.run(lines, options);
        passes = card_build.passes();
        variables = card_build.state().variables;
        return result;
    }
    cardfile::BuildResult build(std::initializer_list<std::string> lines, bool preview = true)
    {
        cardfile::PlaylistLines p = playlist(lines);
        return build(p, preview);
    }

    // The unpack caps builds are held to (the player's own by default).
    cardfile::UnpackLimits limits = cardfile::default_unpack_limits;

    std::string card_path() const { return dir.file("CARD.VLN"); }
    std::string card_bytes() const { return dir.read("CARD.VLN"); }
    RawCard card() const { return parse_card(card_bytes()); }

    // giflib reads the whole card up to its trailer.
    void expect_well_formed() const
    {
        const GifView v = read_gif(card_path());
        EXPECT_TRUE(v.ok) << v.error;
    }

    ScratchDir dir;
    platform::BoxRecorder boxes;
    std::map<int, std::string> pass_bytes;
    int passes = 0;
    language::VariableTable variables;   // the labels and actor names the last build found
    cardfile::FileTable reader_files{dir.path()};
    cardfile::ImageTable reader_images;
};

} // namespace cardtest
