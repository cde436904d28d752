#include "cardfile/card_writer.h"

#include "cardfile/card_format.h"

namespace cardfile {

bool CardOutput::open(std::string_view card_path)
{
    pending.discard();
    screen_written = false;
    block_start = 0;
    write_failed = false;
    path = std::string(card_path);
    return pending.begin(card_path);
}

void CardOutput::write_bytes(const void* data, std::size_t n)
{
    if (n == 0) return;
    if (file().write(data, n) != n) write_failed = true;
}

void CardOutput::write_screen_once()
{
    if (screen_written) return;
    write_bytes(default_screen_descriptor.data(), default_screen_descriptor.size());
    screen_written = true;
}

void CardOutput::write_head(const std::uint8_t tag[3])
{
    write_screen_once();
    block_start = offset();
    const std::uint8_t head[3] = {extension_introducer, application_label, application_block_size};
    write_bytes(head, 3);
    write_text(card_identifier);
    write_bytes(tag, 3);
}

void CardOutput::write_card_block(std::string_view tag, std::optional<std::string_view> text)
{
    std::uint8_t t[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < tag.size(); ++i) t[i] = static_cast<std::uint8_t>(tag[i]);
    write_head(t);
    if (!text) return;
    std::string_view rest = *text;
    for (;;) {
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

void CardOutput::write_palette_marker()
{
    write_head(palette_marker_tag.data());
    write_byte(0);
}

void CardOutput::write_graphic_control(std::uint8_t packed, std::uint16_t delay)
{
    const std::uint8_t block[8] = {extension_introducer, graphic_control_label, 0x04, packed,
                                   static_cast<std::uint8_t>(delay & 0xFF),
                                   static_cast<std::uint8_t>(delay >> 8), 0x00, 0x00};
    write_bytes(block, sizeof block);
}

void CardOutput::write_delay(std::uint16_t hundredths) { write_graphic_control(0x00, hundredths); }

void CardOutput::write_wait() { write_graphic_control(user_input_bit, 0); }

} // namespace cardfile
