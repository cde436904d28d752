#pragma once
// The card writer: the output file of one build and the primitives that
// write card blocks into it. Every build (packed card, self-playing card,
// preview) writes through the output its CardBuild owns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace cardfile {

struct CardOutput {
    // The card is written into a temporary file beside `path` and renamed
    // into place only once the build succeeded: a failed build leaves the
    // card that was there before, byte for byte. An output dropped before
    // then removes its temporary file.
    platform::PendingFile pending;
    std::string path;                 // the card's own name, as given
    bool screen_written = false;      // a logical screen descriptor is in the output
    std::int64_t block_start = 0;     // where the last card block began
    bool write_failed = false;        // a write came back short (disk full, ...)

    platform::File& file() { return pending.file(); }
    bool is_open() const { return pending.is_open(); }

    // Starts a new output for `path`: a temporary file beside it (an
    // unfinished output of an earlier pass is dropped); no screen descriptor
    // is written yet. False when it cannot be created.
    bool open(std::string_view card_path);
    // Closes the output and leaves it pending (the file written so far is
    // pending.temp_path()).
    void end_pass() { pending.close(); }
    // Closes the output and renames it onto its name; false when that
    // failed (the old file stays).
    bool commit() { return pending.commit(); }
    // Removes the unfinished output; the file of the card's name is untouched.
    void discard() { pending.discard(); }

    // The current offset of the output.
    std::int64_t offset() { return file().tell(); }

    // Raw writes; a short write sets write_failed.
    void write_bytes(const void* data, std::size_t n);
    void write_byte(std::uint8_t b) { write_bytes(&b, 1); }
    void write_text(std::string_view s) { write_bytes(s.data(), s.size()); }

    // Writes the default 512 x 384 screen descriptor unless one is written.
    void write_screen_once();

    // Writes a card block head with `tag` (three bytes) after
    // write_screen_once, remembering its offset in block_start. With `text`,
    // the text follows in sub-blocks of up to 255 characters, the last
    // (shorter) one carrying the text's zero byte, then the terminator;
    // without text only the head is written and the caller writes the data
    // and the terminator.
    void write_card_block(std::string_view tag, std::optional<std::string_view> text);

    // The palette marker block: head with the tag 01 00 00 and the terminator.
    void write_palette_marker();

    // A timed hold of `hundredths` (1 to 64000) and the wait for user input.
    void write_delay(std::uint16_t hundredths);
    void write_wait();

private:
    void write_head(const std::uint8_t tag[3]);
    void write_graphic_control(std::uint8_t packed, std::uint16_t delay);
};

} // namespace cardfile
