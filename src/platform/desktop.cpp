/*
 * Finds and starts desktop programs with the help of environment variables and command-line tools.
 * default_application turns a MIME type into the name of a desktop entry, and start_application
 * looks that name up in the application folders and hands the entry's path to gio.
 * open_in_text_editor tries the user's variables first, then those two functions together, then
 * xdg-open. Arguments are passed on as a list of separate words.
 */
#include "platform/desktop.h"

#include "platform/file_system.h"
#include "platform/process.h"

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to the callers; both mean not configured.
    return v ? std::string(v) : std::string();
}

std::vector<std::string> words_of(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the text, which must not add an empty word.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::string trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The folders that hold desktop entries, most personal first.
std::vector<std::string> application_dirs()
{
    std::vector<std::string> dirs;
    std::string home_data = environment("XDG_DATA_HOME");
    // With only HOME=/home/u set, the first folder becomes /home/u/.local/share/applications.
    if (home_data.empty() && !environment("HOME").empty()) home_data = environment("HOME") + "/.local/share";
    if (!home_data.empty()) dirs.push_back(home_data + "/applications");
    std::string data_dirs = environment("XDG_DATA_DIRS");
    if (data_dirs.empty()) data_dirs = "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // Empty pieces are skipped, so "/a::/b" gives /a/applications and /b/applications. A list
    // ending in ':' has one last empty piece at start == size.
    while (start <= data_dirs.size()) {
        const std::size_t end = data_dirs.find(':', start);
        const std::string dir = data_dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) dirs.push_back(dir + "/applications");
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return dirs;
}

// Starts the words of an editor variable with `path` added.
bool start_words(std::vector<std::string> words, std::string_view path)
{
    // An unset variable gives no words, and false here sends the caller on to its next choice.
    if (words.empty()) return false;
    const std::string program = words.front();
    words.erase(words.begin());
    words.emplace_back(path);
    return start_program(program, words);
}

bool on_path(std::string_view program)
{
    // Looks in these three fixed folders and doesn't read PATH.
    for (const std::string& dir : {std::string("/usr/local/bin"), std::string("/usr/bin"), std::string("/bin")})
        if (has_run_bit(dir + "/" + std::string(program))) return true;
    return false;
}

} // namespace

std::optional<std::string> default_application(std::string_view mime_type)
{
    const auto out = read_program_output("xdg-mime", {"query", "default", std::string(mime_type)});
    if (!out) return std::nullopt;
    // The tool ends its answer with a newline, which would make the ".desktop" test below fail.
    std::string entry = trimmed(*out);
    // One entry name, nothing that could climb out of the applications folder.
    if (entry.empty() || entry.find('/') != std::string::npos || !entry.ends_with(".desktop")) return std::nullopt;
    return entry;
}

bool start_application(std::string_view desktop_entry, std::string_view file)
{
    for (const std::string& dir : application_dirs()) {
        const std::string path = dir + "/" + std::string(desktop_entry);
        // The first folder that has the entry decides, so a personal entry hides a system one of
        // the same name. If gio can't be started, no later folder is tried.
        if (!is_regular_file(path)) continue;
        std::vector<std::string> args{"launch", path};
        if (!file.empty()) args.emplace_back(file);
        return start_program("gio", args);
    }
    return false;
}

bool open_in_text_editor(std::string_view path)
{
    if (start_words(words_of(environment("VISUAL")), path)) return true;
    const std::vector<std::string> editor = words_of(environment("EDITOR"));
    if (!editor.empty()) {
        std::string terminal = environment("TERMINAL");
        if (terminal.empty() && on_path("x-terminal-emulator")) terminal = "x-terminal-emulator";
        std::vector<std::string> command = words_of(terminal);
        if (!command.empty()) {
            // With TERMINAL=xterm and EDITOR="vim -n", the file /tmp/a is opened by: xterm -e vim
            // -n /tmp/a.
            command.emplace_back("-e");
            command.insert(command.end(), editor.begin(), editor.end());
            if (start_words(command, path)) return true;
        }
    }
    if (const auto entry = default_application("text/plain"); entry && start_application(*entry, path)) return true;
    return start_program("xdg-open", {std::string(path)});
}

} // namespace platform
