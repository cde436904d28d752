#pragma once
// The web card: one animated GIF89a file made of the pictures a card shows,
// for web pages. The writer is given each picture as the bytes of its GIF
// file, with the place, delay and erase code it is shown with, and copies the
// file's LZW data unchanged; only the blocks around it are written anew:
//
//   "GIF89a", the first picture's screen descriptor and global colour table,
//   the looping block (when asked for), then picture after picture:
//   graphic control block (delay, disposal, transparent index), image
//   descriptor at the picture's place, a local colour table, the LZW data;
//   and the trailer 0x3B.
//
// Nothing here shows a message: a picture the writer cannot take comes back
// as a status, and the web walk says why.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace codecs {

// Graphic control packed values for the disposal of a picture: bits 2 to 4
// hold the method, so 8 is method 2 (restore to the background colour) and
// 12 is method 3 (restore to the previous picture).
inline constexpr std::uint8_t erase_to_background = 8;
inline constexpr std::uint8_t erase_to_previous = 12;

// The erase codes of one web card: `normal` for a moving actor, `draw` for a
// move that draws into the background. Reversed (the answer Yes to the
// question the Web card command asks), a moving actor restores the
// background colour; not reversed, it restores the previous picture.
struct WebEraseCodes {
    std::uint8_t normal = erase_to_background;
    std::uint8_t draw = erase_to_previous;
};
constexpr WebEraseCodes web_erase_codes(bool reverse)
{
    return reverse ? WebEraseCodes{erase_to_background, erase_to_previous}
                   : WebEraseCodes{erase_to_previous, erase_to_background};
}

// The looping block: application extension "NETSCAPE2.0", sub-block 01 with
// the loop count 1000.
inline constexpr std::uint8_t looping_block[19] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                                   'E',  '2',  '.',  '0', 0x03, 0x01, 0xE8, 0x03, 0x00};

// How one picture is shown: its top-left corner on the card, the delay in
// hundredths before the next one, and the erase code in use.
struct WebPlacement {
    int left = 0;
    int top = 0;
    std::uint16_t delay = 0;
    std::uint8_t erase_code = erase_to_background;
};

enum class WebStatus {
    written,           // the picture is in the web card
    too_complex,       // a block that is not 0x21, 0x2C or 0x3B, or the file ends too soon
    no_colour_table,   // an image has no colour table of its own and the file no global one
    write_failed,      // the output took fewer bytes than it was given
};

class WebCardWriter {
public:
    // Creates the web card beside `path` and writes the signature; false
    // when the file cannot be created. Nothing is at `path` until finish().
    bool open(std::string_view path);

    // Adds the pictures of one GIF file. Until the first picture is in, the
    // file's screen descriptor and global colour table become the card's
    // and its images keep their places and transparency; when that first
    // picture is shown anywhere but (0, 0) or for any time, `ask_looping` is
    // called (once per web card) and Yes puts the looping block before its
    // first image, which is held for the delay (in a graphic control block
    // of its own when the file brings none). Later pictures are moved to `where`, carry its delay and,
    // when moved, its erase code, with the highest white entry of the
    // colour table they use as the transparent colour (no transparency when
    // that table has no white). A picture at (0, 0) with delay 0 is copied
    // as it stands. A file refused for its blocks or its missing table
    // leaves the output as it was before the call.
    WebStatus add_picture(std::span<const std::uint8_t> gif, const WebPlacement& where,
                          const std::function<bool()>& ask_looping);

    // The first picture is in: later ones are placed and made transparent.
    bool animation_begun() const { return begun_; }
    bool looping() const { return looping_; }

    // Writes the trailer and puts the web card in place of what was at its
    // name; false (the old file kept) when a write failed or the rename did.
    bool finish();
    // Removes the unfinished web card; the file at its name stays.
    void discard() { out_.discard(); }

private:
    bool write(const std::vector<std::uint8_t>& bytes);

    platform::PendingFile out_;
    bool begun_ = false;
    bool loop_asked_ = false;
    bool looping_ = false;
    bool write_failed_ = false;
};

// The highest index of the colour table `table` (RGB triples) whose entry is
// white, or -1 when none is.
int highest_white_index(std::span<const std::uint8_t> table);

} // namespace codecs
