#include "workshop/tool_colour.h"

#include "platform/file.h"

#include <array>
#include <cstdint>
#include <vector>

namespace workshop {

namespace {

// The second colour table entry follows the 13-byte header and screen
// descriptor and the first entry.
constexpr std::size_t second_entry = 16;
constexpr std::size_t packed_field = 10;
constexpr std::uint8_t global_table_flag = 0x80;

bool holds_second_entry(const std::vector<unsigned char>& head)
{
    if (head.size() < second_entry + 3) return false;
    if (head[0] != 'G' || head[1] != 'I' || head[2] != 'F') return false;
    // A global table has 2 << (size field) entries, so two at least.
    return (head[packed_field] & global_table_flag) != 0;
}

} // namespace

ToolColourResult recolour_tool(std::string_view file, platform::Colour colour)
{
    // Read by the name as found (letter case ignored), written by that exact name.
    const std::string found = platform::resolve_path(file);
    platform::File in = platform::File::open_read(found);
    if (!in) return ToolColourResult::not_readable;
    std::vector<unsigned char> head(tool_head_size);
    head.resize(in.read(head.data(), head.size()));
    if (!holds_second_entry(head)) return ToolColourResult::not_a_tool;
    head[second_entry] = static_cast<unsigned char>(platform::red_of(colour));
    head[second_entry + 1] = static_cast<unsigned char>(platform::green_of(colour));
    head[second_entry + 2] = static_cast<unsigned char>(platform::blue_of(colour));

    platform::PendingFile out;
    if (!out.begin(found)) return ToolColourResult::not_written;
    if (out.file().write(head.data(), head.size()) != head.size()) return ToolColourResult::not_written;
    // The rest of the file goes over as it is.
    std::array<unsigned char, 16384> chunk{};
    std::int64_t copied = static_cast<std::int64_t>(head.size());
    for (;;) {
        const std::size_t got = in.read(chunk.data(), chunk.size());
        if (got == 0) break;
        if (out.file().write(chunk.data(), got) != got) return ToolColourResult::not_written;
        copied += static_cast<std::int64_t>(got);
    }
    // A read that failed half way would cut the picture short.
    if (copied != in.size()) return ToolColourResult::not_written;
    in.close();
    return out.commit() ? ToolColourResult::done : ToolColourResult::not_written;
}

std::string tool_colour_message(ToolColourResult result, std::string_view file)
{
    const std::string name(file);
    switch (result) {
    case ToolColourResult::done: return {};
    case ToolColourResult::not_readable: return "Cannot open " + name + ".";
    case ToolColourResult::not_a_tool:
        return name + " is not a draw tool: its colour is the second entry of a GIF's global colour table, "
                      "and this file has none.";
    case ToolColourResult::not_written: return "Cannot write " + name + "; it is left as it was.";
    }
    return {};
}

} // namespace workshop
