// Compressing embedded files ahead on worker threads: a card built with
// workers is the one built without them, byte for byte, with the same
// messages and progress texts in the same order; the pool hands out every
// file in playlist order within its caps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "card_test_support.h"
#include "cardfile/build_card.h"
#include "cardfile/encode_pool.h"
#include "codecs/lzw_encoder.h"

namespace {

using cardfile::BuildResult;

struct Outcome {
    BuildResult result = BuildResult::failed;
    std::string card;
    std::vector<std::string> boxes;
    std::vector<std::string> statuses;
};

class ParallelBuild : public cardtest::CardTest {
protected:
    // Files that compress, one that does not (it travels stored, and is
    // long enough for a worker to stop compressing it part way) and one
    // long enough for progress dots.
    void write_files()
    {
        std::string tone;
        for (int i = 0; i < 30000; ++i) tone += static_cast<char>((i * 7 / 5) % 40);
        dir.write("TONE.WAV", tone);
        dir.write("BANDS.BMP", std::string(5000, 'a') + std::string(5000, 'b') + cardtest::random_bytes(3000, 3));
        dir.write("NOISE.BIN", cardtest::random_bytes(100000, 5));
        dir.write("NOTES.TXT", "to be or not to be, that is the question\n");
        dir.write("EMPTY.DAT", "");
    }

    Outcome build_with(unsigned workers, std::vector<std::string> lines)
    {
        cardfile::EncodeWorkers encoder(workers);
        Outcome o;
        cardfile::PlaylistLines playlist(std::move(lines));
        cardfile::BuildOptions options;
        options.output = card_path();
        options.base_dir = dir.path();
        options.status = [&o](std::string_view text) { o.statuses.emplace_back(text); };
        options.encoder = &encoder;
        boxes.clear();
        // Each build counts its progress dots afresh: each starts alike.
        cardfile::CardBuild card_build;
        o.result = card_build.run(playlist, options);
        passes = card_build.passes();
        o.card = dir.read("CARD.VLN");
        o.boxes = boxes.lines();
        return o;
    }
};

TEST_F(ParallelBuild, OneWorkerAndManyWriteTheSerialCardByteForByte)
{
    write_files();
    // Two passes (a forward loop), a file met again, lower-case names.
    const std::vector<std::string> lines = {
        ">loop #end", "tone.wav", ">delay 1", "BANDS.BMP", "NOISE.BIN", "notes.txt",
        "TONE.WAV",   "EMPTY.DAT", "#end",     ">delay 2"};
    const Outcome serial = build_with(0, lines);
    ASSERT_EQ(serial.result, BuildResult::built) << testing::PrintToString(serial.boxes);
    EXPECT_EQ(passes, 2);
    expect_well_formed();
    // The tone's progress dot is part of what the title line shows.
    EXPECT_NE(std::find(serial.statuses.begin(), serial.statuses.end(), "compressing: TONE.WAV."),
              serial.statuses.end());
    for (const unsigned workers : {1u, 8u}) {
        SCOPED_TRACE(workers);
        const Outcome parallel = build_with(workers, lines);
        EXPECT_EQ(parallel.result, BuildResult::built);
        EXPECT_TRUE(parallel.card == serial.card);
        EXPECT_EQ(parallel.boxes, serial.boxes);
        EXPECT_EQ(parallel.statuses, serial.statuses);
    }
}

TEST_F(ParallelBuild, AFailingBuildShowsTheSerialMessagesInTheirOrder)
{
    write_files();
    ASSERT_EQ(::mkfifo(dir.file("PIPE.WAV").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("FOLDER.WAV"));
    struct Case {
        const char* missing;   // the line the build stops at
        std::string message;
    };
    for (const Case& c : {Case{"GONE.WAV", "GONE.WAV: Error opening above file"},
                          // a pipe would never end and a folder reads as nothing:
                          // neither may hold a worker up
                          Case{"PIPE.WAV", "PIPE.WAV: Error opening above file"},
                          Case{"FOLDER.WAV", "FOLDER.WAV: Error opening above file"}}) {
        SCOPED_TRACE(c.missing);
        const std::vector<std::string> lines = {"BANDS.BMP", ">text FILE NOTES.TXT", "TONE.WAV", c.missing,
                                                "NOTES.TXT", "NOISE.BIN"};
        const std::vector<std::string> expected = {"NOTES.TXT: Above file not in prior preload group", c.message};
        const Outcome serial = build_with(0, lines);
        EXPECT_EQ(serial.result, BuildResult::failed);
        EXPECT_EQ(serial.boxes, expected);
        const Outcome parallel = build_with(8, lines);
        EXPECT_EQ(parallel.result, BuildResult::failed);
        EXPECT_EQ(parallel.boxes, expected);
        EXPECT_EQ(parallel.statuses, serial.statuses);
    }
}

// What the encoder writes for a file, and the reads it counts.
cardfile::EncodedFile encoded_in_turn(const std::string& path)
{
    platform::File in = platform::File::open_read(path);
    cardfile::EncodedFile e;
    e.input_size = in.size();
    codecs::LzwEncoder encoder;
    codecs::MemorySink sink(e.stream);
    e.reads = encoder.encode(in, sink).reads;
    return e;
}

TEST_F(ParallelBuild, ThePoolHandsOutEachFileInOrderWithinItsCaps)
{
    std::vector<std::string> paths;
    std::vector<cardfile::EncodedFile> want;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "F" + std::to_string(i) + ".DAT";
        dir.write(name, cardtest::random_bytes(3000 + 1000 * static_cast<std::size_t>(i), static_cast<unsigned>(i)).substr(0, 2000) +
                            std::string(4000, static_cast<char>('a' + i)));
        paths.push_back(dir.file(name));
        want.push_back(encoded_in_turn(paths.back()));
    }
    // The encoder's in-memory form is its file form.
    {
        platform::File in = platform::File::open_read(paths[0]);
        platform::File out = platform::File::create(dir.file("F0.LZW"));
        codecs::LzwEncoder encoder;
        codecs::FileSink sink(out);
        encoder.encode(in, sink);
        out.close();
        const std::string file_form = dir.read("F0.LZW");
        EXPECT_TRUE(std::string(want[0].stream.begin(), want[0].stream.end()) == file_form);
    }

    struct Case {
        const char* name;
        unsigned workers;
        std::size_t ahead_cap, keep_cap;
        std::size_t encodings;   // after two walks over every file
    };
    for (const Case& c : {Case{"kept for the second walk", 4, cardfile::default_ahead_cap, cardfile::default_keep_cap, 6},
                          Case{"one byte ahead, nothing kept", 3, 1, 0, 12},
                          Case{"one worker", 1, cardfile::default_ahead_cap, cardfile::default_keep_cap, 6}}) {
        SCOPED_TRACE(c.name);
        cardfile::EncodeWorkers workers(c.workers);
        cardfile::EncodePool pool(workers, paths, c.ahead_cap, c.keep_cap);
        for (int walk = 0; walk < 2; ++walk) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const auto got = pool.take(paths[i]);
                ASSERT_NE(got, nullptr);
                EXPECT_TRUE(got->stream == want[i].stream) << i;
                EXPECT_EQ(got->reads, want[i].reads);
                EXPECT_EQ(got->input_size, want[i].input_size);
            }
            EXPECT_EQ(pool.take(paths[0]), nullptr);   // each once in a walk
            if (walk == 0) pool.rewind();
        }
        EXPECT_EQ(pool.encodings(), c.encodings);
    }

    // A file passed over is not needed any more in that walk.
    cardfile::EncodeWorkers workers(2);
    cardfile::EncodePool pool(workers, paths);
    EXPECT_NE(pool.take(paths[3]), nullptr);
    EXPECT_EQ(pool.take(paths[1]), nullptr);
    EXPECT_NE(pool.take(paths[4]), nullptr);
    EXPECT_EQ(pool.take(dir.file("OTHER.DAT")), nullptr);
}

TEST_F(ParallelBuild, TheFilesToCompressAreTheOnesTheBuildCompresses)
{
    const cardfile::PlaylistLines lines(std::vector<std::string>{
        "; a comment", "tone.wav", "PIC.GIF", "TONE.WAV", ">delay 1", "CLIP.3GP", "NAME.A~B", "notes.txt"});
    EXPECT_EQ(cardfile::files_to_compress(lines, dir.path(), false),
              (std::vector<std::string>{dir.file("TONE.WAV"), dir.file("NOTES.TXT")}));
    EXPECT_TRUE(cardfile::files_to_compress(lines, dir.path(), true).empty());
}

} // namespace
