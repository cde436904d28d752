/*
 * Ties a file extension to an installed program through the user's MIME and desktop entry files,
 * and looks for a type that already claims the extension. register_file_type writes the type,
 * rebuilds the database, writes the entry that opens it and makes that entry the default; a failed
 * step is noted in the returned text instead of ending the run. existing_type_of searches the glob
 * lists and accepts a type only when has_application_for finds something to open it. Both build
 * their names from extension_of and program_stem, which keeps them in agreement.
 */
#include "installer/file_types.h"

#include "installer/desktop_entry.h"
#include "installer/program_groups.h"
#include "installer/script_paths.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"

#include <vector>

namespace installer {

namespace {

// Leading dots are dropped first, so ".abc" and "abc" name the same type.
std::string extension_of(std::string_view type)
{
    while (!type.empty() && type.front() == '.') type.remove_prefix(1);
    return file_slug(type);
}

// The last part of the path without its extension: a path ending in VIEW.EXE hands VIEW to
// file_slug.
std::string program_stem(std::string_view program_path)
{
    std::size_t cut = program_path.size();
    while (cut > 0 && !is_separator(program_path[cut - 1])) --cut;
    std::string_view name = program_path.substr(cut);
    const std::size_t dot = name.rfind('.');
    // A dot in first place is no extension, so a name such as ".viewer" stays whole.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return file_slug(name);
}

// Exec: the program, then each blank-separated argument; "%1" is the file.
std::string exec_line(std::string_view program_path, std::string_view arguments)
{
    std::string exec = exec_argument(host_path(program_path));
    std::size_t pos = 0;
    while (pos < arguments.size()) {
        while (pos < arguments.size() && arguments[pos] == ' ') ++pos;
        std::size_t end = arguments.find(' ', pos);
        if (end == std::string_view::npos) end = arguments.size();
        const std::string_view arg = arguments.substr(pos, end - pos);
        // The file's place must stay outside exec_argument, which doubles percent signs and would
        // turn the field code into plain text. With the arguments `-o "%1"` the line ends in `"-o"
        // %f`.
        if (arg == "%1" || arg == "\"%1\"") exec += " %f";
        else if (!arg.empty()) exec += " " + exec_argument(arg);
        pos = end;
    }
    return exec;
}

// Adds one failure in the form "file assoc 1; ", so empty notes mean that no step failed.
void note(std::string& notes, std::string_view step, int code)
{
    notes += std::string(step) + " " + std::to_string(code) + "; ";
}

// Changes only A to Z; other bytes, including those of UTF-8 letters, stay as they are.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The type of the first line of a globs2 ("weight:type:glob[:flags]") or
// globs ("type:glob") file whose glob is `glob`, compared without letter
// case, other than `own`.
std::optional<std::string> type_in_globs(std::string_view text, bool weighted, std::string_view glob,
                                         std::string_view own)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (weighted) {
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            // Without the weight, "50:text/x-a:*.abc" becomes "text/x-a:*.abc", and both formats
            // are parsed alike from here.
            line.remove_prefix(colon + 1);
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view type = line.substr(0, colon);
        std::string_view pattern = line.substr(colon + 1);
        // Flags after the glob are cut off, so "*.abc:cs" is compared as "*.abc".
        if (const std::size_t flags = pattern.find(':'); flags != std::string_view::npos) pattern = pattern.substr(0, flags);
        // Only the pattern is lowered here, so `glob` must arrive in lower case. Passing over
        // `own` keeps an earlier installation of the same program from counting as a foreign type.
        if (lower(pattern) == glob && type != own) return std::string(type);
    }
    return std::nullopt;
}

// Whether `line` is "Key=" followed by a list that names `type`.
bool lists_type(std::string_view line, std::string_view key, std::string_view type)
{
    if (line.substr(0, key.size()) != key) return false;
    std::string_view list = line.substr(key.size());
    while (!list.empty()) {
        const std::size_t semi = list.find(';');
        // Whole items are compared, so "text/x" does not match "text/xml". With no semicolon left
        // the rest of the line is taken, which covers a last item without one.
        if (list.substr(0, semi) == type) return true;
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return false;
}

// Stops at the first line that passes `test`. Lines are handed over without their line break, also
// where it is CR LF, so a test may compare up to the end of the line.
bool any_line(std::string_view text, const auto& test)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (test(line)) return true;
        start = end + 1;
    }
    return false;
}

// Whether an application of the desktop opens files of `type`: one whose
// desktop entry lists it, one the type's cache names, or a default chosen
// for it.
bool has_application_for(std::string_view type)
{
    std::vector<std::string> folders{platform::data_home() + "/applications"};
    for (const std::string& dir : platform::data_dirs()) folders.push_back(dir + "/applications");
    const std::string key = std::string(type) + "=";
    for (const std::string& folder : folders) {
        // The cache can answer without opening each entry. A cache that lacks the type settles
        // nothing, so the entries themselves are read next.
        if (const auto cache = platform::read_whole_file(folder + "/mimeinfo.cache"))
            if (any_line(*cache, [&](std::string_view l) { return l.substr(0, key.size()) == key; })) return true;
        const auto names = platform::read_directory(folder);
        if (!names) continue;
        for (const std::string& name : *names) {
            // The length test comes first because size() - 8 would wrap for a shorter name and
            // make substr throw.
            if (name.size() < 8 || name.substr(name.size() - 8) != ".desktop") continue;
            const auto entry = platform::read_whole_file(folder + "/" + name);
            if (entry && any_line(*entry, [&](std::string_view l) { return lists_type(l, "MimeType=", type); }))
                return true;
        }
    }
    const auto list = platform::read_whole_file(platform::config_home() + "/mimeapps.list");
    return list && any_line(*list, [&](std::string_view l) { return l.substr(0, key.size()) == key; });
}

} // namespace

std::optional<std::string> existing_type_of(std::string_view type, std::string_view program_path)
{
    // Lowered to meet type_in_globs's condition: a type ".ABC" is looked up as "*.abc".
    const std::string glob = "*." + lower(extension_of(type));
    const std::string own = mime_type_for(type, program_path);
    std::vector<std::string> folders{platform::data_home()};
    for (const std::string& dir : platform::data_dirs()) folders.push_back(dir);
    for (const std::string& folder : folders) {
        for (const bool weighted : {true, false}) {
            const auto text = platform::read_whole_file(folder + (weighted ? "/mime/globs2" : "/mime/globs"));
            if (!text) continue;
            // A type that no application opens does not end the search; the next list is tried.
            // The user's own folder comes before the system's, and globs2 before globs in each.
            if (auto found = type_in_globs(*text, weighted, glob, own); found && has_application_for(*found))
                return found;
        }
    }
    return std::nullopt;
}

// existing_type_of recognises the program's own registration by this exact name. If the pattern
// changes, types registered under the old one will look foreign.
std::string mime_type_for(std::string_view type, std::string_view program_path)
{
    return "application/x-" + program_stem(program_path) + "-" + extension_of(type);
}

// Must stay equal to `base` plus ".desktop" in register_file_type, which builds the entry's name
// itself; otherwise this names a file that was never written.
std::string handler_entry_for(std::string_view type, std::string_view program_path)
{
    return program_stem(program_path) + "-" + extension_of(type) + ".desktop";
}

std::string register_file_type(std::string_view type, std::string_view description,
                               std::string_view program_path, std::string_view arguments)
{
    std::string notes;
    const std::string ext = extension_of(type);
    const std::string mime = mime_type_for(type, program_path);
    // Shared by the type's package and the desktop entry, so registering the same pair again
    // replaces both files instead of adding more.
    const std::string base = program_stem(program_path) + "-" + ext;
    const std::string mime_dir = platform::data_home() + "/mime";
    const std::string applications = platform::data_home() + "/applications";

    // 1. The database of types.
    if (!platform::create_directories(mime_dir + "/packages")) note(notes, "HKEY", 1);

    // 2. The type with its description, then the database rebuilt.
    const std::string package =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + mime + "\">\n"
        "    <comment>" + xml_text(description) + "</comment>\n"
        "    <glob pattern=\"*." + ext + "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    // The database is rebuilt only after the package is written, since the rebuild reads the
    // packages folder.
    if (!platform::write_whole_file(mime_dir + "/packages/" + base + ".xml", package)) {
        note(notes, "file type", 1);
    } else if (const int status = platform::run_program("update-mime-database", {mime_dir}); status != 0) {
        // A negative status is reported as 127, the shell's code for a command not found; other
        // failures keep the program's own code.
        note(notes, "file type", status < 0 ? 127 : status);
    }

    // 3. The command that opens it.
    const std::string entry = "[Desktop Entry]\nType=Application\nName=" + desktop_string(program_stem(program_path)) +
                              "\nComment=" + desktop_string(description) +
                              "\nExec=" + exec_line(program_path, arguments) +
                              "\nMimeType=" + mime + ";\nNoDisplay=true\nTerminal=false\n";
    // The folder is made first, as the entry cannot be written without it.
    const bool entry_written = platform::create_directories(applications) &&
                               platform::write_whole_file(applications + "/" + base + ".desktop", entry);
    if (!entry_written) note(notes, "key open", 1);

    // 4. That command as the type's default.
    const std::string list = platform::config_home() + "/mimeapps.list";
    // Skipped when the entry was not written, so the defaults never point to an entry this call
    // failed to write. The default is a single name, while the added associations are a list whose
    // items end with a semicolon.
    const bool associated = entry_written && platform::create_directories(platform::config_home()) &&
                            platform::write_private_profile_string(list, "Default Applications", mime, base + ".desktop") &&
                            platform::write_private_profile_string(list, "Added Associations", mime, base + ".desktop;");
    if (!associated) note(notes, "file assoc", 1);
    return notes;
}

} // namespace installer
