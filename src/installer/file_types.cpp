/*
 * Registers a file type by writing a MIME package, a desktop entry that opens it and the default
 * association between the two. The names of all three come from the same two slugs, the program's
 * stem and the extension, so registering the same pair again overwrites the earlier files instead
 * of adding new ones. register_file_type goes through the steps in order and collects failures as
 * text rather than stopping at the first.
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

std::string extension_of(std::string_view type)
{
    while (!type.empty() && type.front() == '.') type.remove_prefix(1);
    return file_slug(type);
}

// Takes what follows the last separator and drops the last extension: "C:\APP\VIEW.EXE" gives
// "VIEW", which then goes through file_slug. A dot in first place is not taken for an extension,
// so such a name is kept whole.
std::string program_stem(std::string_view program_path)
{
    std::size_t cut = program_path.size();
    while (cut > 0 && !is_separator(program_path[cut - 1])) --cut;
    std::string_view name = program_path.substr(cut);
    const std::size_t dot = name.rfind('.');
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
        // After trailing blanks pos equals the size; find then gives npos, arg is empty and
        // nothing is added.
        std::size_t end = arguments.find(' ', pos);
        if (end == std::string_view::npos) end = arguments.size();
        const std::string_view arg = arguments.substr(pos, end - pos);
        // The file placeholder is written bare, even when the script quotes it, because a field
        // code must not stand inside quotes in an Exec line. With arguments -v "%1" the second one
        // becomes %f.
        if (arg == "%1" || arg == "\"%1\"") exec += " %f";
        else if (!arg.empty()) exec += " " + exec_argument(arg);
        pos = end;
    }
    return exec;
}

void note(std::string& notes, std::string_view step, int code)
{
    notes += std::string(step) + " " + std::to_string(code) + "; ";
}

} // namespace

std::string mime_type_for(std::string_view type, std::string_view program_path)
{
    return "application/x-" + program_stem(program_path) + "-" + extension_of(type);
}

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
    // Must stay the same stem and extension pair as in handler_entry_for, or the association would
    // name another file than the one written.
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
    // The database is rebuilt only after the package was written; a failed write and a failed
    // rebuild leave a note under the same step name.
    if (!platform::write_whole_file(mime_dir + "/packages/" + base + ".xml", package)) {
        note(notes, "file type", 1);
    } else if (const int status = platform::run_program("update-mime-database", {mime_dir}); status != 0) {
        // A negative status is noted as 127, the shell's code for a command not found; others are
        // noted as they are.
        note(notes, "file type", status < 0 ? 127 : status);
    }

    // 3. The command that opens it.
    const std::string entry = "[Desktop Entry]\nType=Application\nName=" + desktop_string(program_stem(program_path)) +
                              "\nComment=" + desktop_string(description) +
                              "\nExec=" + exec_line(program_path, arguments) +
                              "\nMimeType=" + mime + ";\nNoDisplay=true\nTerminal=false\n";
    const bool entry_written = platform::create_directories(applications) &&
                               platform::write_whole_file(applications + "/" + base + ".desktop", entry);
    if (!entry_written) note(notes, "key open", 1);

    // 4. That command as the type's default.
    const std::string list = platform::config_home() + "/mimeapps.list";
    // Without a written entry the lists are left alone, since the default would name a handler
    // that was not stored. One failed entry therefore gives two notes, "key open 1; file assoc 1;
    // ". Added Associations holds a list, hence the ";" after its value.
    const bool associated = entry_written && platform::create_directories(platform::config_home()) &&
                            platform::write_private_profile_string(list, "Default Applications", mime, base + ".desktop") &&
                            platform::write_private_profile_string(list, "Added Associations", mime, base + ".desktop;");
    if (!associated) note(notes, "file assoc", 1);
    return notes;
}

} // namespace installer
