#include "player/safe_open.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/process.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace player {

namespace {

// How much of a file is read to judge it.
constexpr std::size_t judged_bytes = 4096;

// Types whose opening runs code: programs and libraries (native, Windows,
// Java, Android, packages), scripts for the usual interpreters, and the
// desktop's launchers and links.
constexpr std::array<std::string_view, 60> program_types = {
    "exe", "com", "bat", "cmd", "pif", "scr", "msi", "msp", "cpl", "dll", "ocx", "sys", "drv", "vxd",
    "lnk", "url", "inf", "hta", "jar", "class", "apk", "deb", "rpm", "snap", "flatpakref", "appimage",
    "run", "bin", "elf", "so", "ko", "out", "sh", "bash", "csh", "tcsh", "ksh", "zsh", "fish", "py",
    "pyc", "pyo", "pyw", "pl", "pm", "rb", "php", "phar", "lua", "tcl", "js", "jse", "mjs", "vbs",
    "vbe", "wsf", "wsh", "ps1", "desktop", "kdelnk",
};

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

constexpr std::string_view desktop_group = "[Desktop Entry]";

// A line cut off where the judged bytes end, which might still become a
// comment or the desktop group, cannot be judged: it counts as one.
bool is_desktop_entry(std::string_view text, bool whole)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);   // a byte-order mark
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::size_t end = std::min(newline, text.size());
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (newline == std::string_view::npos && !whole)
            return line.empty() || line.front() == '#' || desktop_group.substr(0, line.size()) == line;
        if (line.empty() || line.front() == '#') continue;
        return line == desktop_group;
    }
    // Nothing but blank and comment lines: undecided unless that was all.
    return !whole;
}

} // namespace

bool is_program_name(std::string_view name)
{
    const std::size_t slash = name.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string type = lower(base.substr(dot + 1));
    return std::find(program_types.begin(), program_types.end(), type) != program_types.end();
}

bool is_program_content(std::string_view start, bool whole)
{
    return start.substr(0, 2) == "#!" || start.substr(0, 4) == "\x7f" "ELF" || start.substr(0, 2) == "MZ" ||
           is_desktop_entry(start, whole);
}

bool is_safe_to_open(std::string_view path)
{
    const std::string name = platform::resolve_path(path);
    if (is_program_name(name) || !platform::is_regular_file(name) || platform::has_run_bit(name)) return false;
    platform::File file = platform::File::open_read(name);
    if (!file) return false;
    std::string start(judged_bytes + 1, '\0');
    start.resize(file.read(start.data(), start.size()));
    const bool whole = start.size() <= judged_bytes;
    if (!whole) start.resize(judged_bytes);
    return !is_program_content(start, whole);
}

bool open_with_associated_program(std::string_view path)
{
    if (!is_safe_to_open(path)) return false;
    return platform::shell_open(platform::resolve_path(path));
}

} // namespace player
