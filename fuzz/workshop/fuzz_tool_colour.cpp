// Recolours any bytes as a draw tool and checks the file afterwards: a GIF
// with a global colour table gets the new colour in bytes 16 to 18 and keeps
// every other byte; anything else is refused and left exactly as it was.
// The first three bytes of the input are the colour, the rest the file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "workshop/tool_colour.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of this process under TMPDIR, gone when it ends.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("vorlin-fuzz-tool-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

bool is_tool(const std::string& bytes)
{
    return bytes.size() >= 19 && bytes.compare(0, 3, "GIF") == 0 &&
           (static_cast<unsigned char>(bytes[10]) & 0x80) != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const platform::Colour colour = platform::rgb(data[0], data[1], data[2]);
    const std::string before(reinterpret_cast<const char*>(data) + 3, size - 3);
    static const Scratch scratch;
    const std::string path = (scratch.dir / "TOOL.GIF").string();
    if (!platform::write_whole_file(path, before)) std::abort();

    const workshop::ToolColourResult result = workshop::recolour_tool(path, colour);
    const auto after = platform::read_whole_file(path);
    if (!after) std::abort();
    std::string want = before;
    if (is_tool(before)) {
        if (result != workshop::ToolColourResult::done) std::abort();
        want[16] = static_cast<char>(data[0]);
        want[17] = static_cast<char>(data[1]);
        want[18] = static_cast<char>(data[2]);
    } else if (result != workshop::ToolColourResult::not_a_tool) {
        std::abort();
    }
    if (*after != want) std::abort();
    return 0;
}
