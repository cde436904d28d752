#include "platform/safe_open.h"

#include "platform/media_kind.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/process.h"

#include <array>
#include <string>

namespace platform {

namespace {

// How much of a file is read to judge it.
constexpr std::size_t judged_bytes = 4096;

// Group names that make a file a launcher for the desktop, wherever they
// stand in what is judged.
constexpr std::array<std::string_view, 3> launcher_groups = {"Desktop Entry]", "Desktop Action ", "KDE Desktop Entry]"};

bool names_a_launcher_group(std::string_view start)
{
    for (const std::string_view group : launcher_groups)
        if (start.find(group) != std::string_view::npos) return true;
    return false;
}

} // namespace

bool is_openable_content(std::string_view name, std::string_view start)
{
    const MediaKind* kind = sniff_media_kind(start);
    return kind && name_agrees(*kind, name) && !names_a_launcher_group(start);
}

bool is_safe_to_open(std::string_view path)
{
    const std::string name = platform::resolve_path(path);
    if (!platform::is_regular_file(name) || platform::has_run_bit(name)) return false;
    platform::File file = platform::File::open_read(name);
    if (!file) return false;
    std::string start(judged_bytes, '\0');
    start.resize(file.read(start.data(), start.size()));
    return is_openable_content(name, start);
}

bool open_with_associated_program(std::string_view path)
{
    if (!is_safe_to_open(path)) return false;
    return platform::shell_open(platform::resolve_path(path));
}

} // namespace platform
