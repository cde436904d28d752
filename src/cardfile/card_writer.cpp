/*
 * Appends GIF blocks to a single output shared by its callers. open_card_output resets that
 * output, the write functions add to it in order, and close_card_output or discard_card_output
 * settles it. Writes go through write_bytes, which records a failure in write_failed instead of
 * returning it, so a build has to look at that flag before it commits.
 */
#include "cardfile/card_writer.h"

#include "cardfile/card_format.h"

namespace cardfile {

// Created on first use and the same object afterwards. Nothing here locks it, so writing has to
// stay on one thread.
CardOutput& card_output()
{
    static CardOutput output;
    return output;
}

bool open_card_output(std::string_view path)
{
    CardOutput& out = card_output();
    out.pending.discard();
    out.screen_written = false;
    out.block_start = 0;
    out.write_failed = false;
    out.path = std::string(path);
    return out.pending.begin(path);
}

void end_card_pass() { card_output().pending.close(); }

bool close_card_output() { return card_output().pending.commit(); }

void discard_card_output() { card_output().pending.discard(); }

std::int64_t output_offset() { return card_output().file().tell(); }

void write_bytes(const void* data, std::size_t n)
{
    if (n == 0) return;
    CardOutput& out = card_output();
    // The flag stays set until the next open_card_output; later successful writes do not clear it.
    if (out.file().write(data, n) != n) out.write_failed = true;
}

void write_byte(std::uint8_t b) { write_bytes(&b, 1); }

void write_screen_once()
{
    CardOutput& out = card_output();
    if (out.screen_written) return;
    write_bytes(default_screen_descriptor.data(), default_screen_descriptor.size());
    out.screen_written = true;
}

namespace {

void write_head(const std::uint8_t tag[3])
{
    // Must come before the offset is taken, or block_start would point at the screen descriptor
    // instead of the block.
    write_screen_once();
    card_output().block_start = output_offset();
    const std::uint8_t head[3] = {extension_introducer, application_label, application_block_size};
    write_bytes(head, 3);
    write_text(card_identifier);
    write_bytes(tag, 3);
}

} // namespace

void write_card_block(std::string_view tag, std::optional<std::string_view> text)
{
    std::uint8_t t[3] = {0, 0, 0};
    // A tag shorter than three bytes is padded with zeros, a longer one is cut.
    for (std::size_t i = 0; i < 3 && i < tag.size(); ++i) t[i] = static_cast<std::uint8_t>(tag[i]);
    write_head(t);
    if (!text) return;
    std::string_view rest = *text;
    for (;;) {
        // 255 goes here because the last chunk needs room for the zero byte: 300 characters become
        // sub-blocks of 255 and 46, and exactly 255 become 255 and 1.
        if (rest.size() >= 255) {
            write_byte(255);
            write_text(rest.substr(0, 255));
            rest.remove_prefix(255);
            continue;
        }
        // The last chunk takes the text's zero byte with it.
        write_byte(static_cast<std::uint8_t>(rest.size() + 1));
        write_text(rest);
        write_byte(0);
        break;
    }
    write_byte(0);
}

void write_palette_marker()
{
    write_head(palette_marker_tag.data());
    write_byte(0);
}

namespace {

// The delay goes low byte first: 300 is written as 2C 01. Unlike write_head, this does not write
// the screen descriptor, so the caller must have done so.
void write_graphic_control(std::uint8_t packed, std::uint16_t delay)
{
    const std::uint8_t block[8] = {extension_introducer, graphic_control_label, 0x04, packed,
                                   static_cast<std::uint8_t>(delay & 0xFF),
                                   static_cast<std::uint8_t>(delay >> 8), 0x00, 0x00};
    write_bytes(block, sizeof block);
}

} // namespace

void write_delay(std::uint16_t hundredths) { write_graphic_control(0x00, hundredths); }

void write_wait() { write_graphic_control(user_input_bit, 0); }

} // namespace cardfile
