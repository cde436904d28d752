/*
 * Keeps program groups as desktop files and runs the bracketed text commands that create, show and
 * fill them. add_program_item() builds an opening command and then an AddItem;
 * execute_group_command() parses each and passes its arguments to create_group(), show_group() or
 * add_item(). The two commands are linked only by current_folder(), a static that the opening one
 * sets and add_item() reads, so the order matters. Existing groups are not cached: find_groups()
 * reads the directories again at each lookup, which is how a group just created is found by the
 * next command.
 */
#include "installer/program_groups.h"

#include "installer/desktop_entry.h"
#include "installer/script_paths.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/paths.h"

#include <algorithm>
#include <optional>

namespace installer {

namespace {

// Returns a reference so that the recorder's constructor and destructor can replace the pointer.
// Null means nothing is being recorded.
GroupCommandRecorder*& active_recorder()
{
    static GroupCommandRecorder* r = nullptr;
    return r;
}

// The group AddItem puts its items in: the last one created or shown.
std::string& current_folder()
{
    // Empty until a group has been created or shown, and add_item() refuses to work in that state.
    static std::string folder;
    return folder;
}

// Changes ASCII letters only; other bytes, such as those of accented letters in UTF-8, stay as
// they are.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string applications_dir() { return platform::data_home() + "/applications"; }
std::string directories_dir() { return platform::data_home() + "/desktop-directories"; }
std::string merged_menus_dir() { return platform::config_home() + "/menus/applications-merged"; }

// The Name= of a desktop entry's text (the first one, in its group).
std::optional<std::string> entry_name(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a newline still counts. Translated names such as "Name[de]=" do not
        // match the prefix below, so they are passed over.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        if (line.rfind("Name=", 0) == 0) return std::string(line.substr(5));
        pos = end + 1;
    }
    return std::nullopt;
}

struct Group {
    std::string name;
    std::string folder;   // the slug naming its files
};

// Collects groups from two places. The ".directory" files come first because they hold the display
// name; a folder of applications without a listed one is then added under its own folder name. The
// check by folder keeps a group that has both from appearing twice.
std::vector<Group> find_groups()
{
    std::vector<Group> groups;
    const auto known = [&groups](std::string_view folder) {
        return std::any_of(groups.begin(), groups.end(), [&](const Group& g) { return g.folder == folder; });
    };
    if (auto names = platform::read_directory(directories_dir())) {
        for (const auto& file : *names) {
            // ".directory" has 10 characters: "games.directory" gives the folder "games", and a
            // file with nothing before the ending is skipped.
            if (file.size() <= 10 || file.substr(file.size() - 10) != ".directory") continue;
            const auto text = platform::read_whole_file(directories_dir() + "/" + file);
            const auto name = text ? entry_name(*text) : std::nullopt;
            if (name && !name->empty()) groups.push_back({*name, file.substr(0, file.size() - 10)});
        }
    }
    if (auto names = platform::read_directory(applications_dir())) {
        for (const auto& folder : *names)
            if (platform::is_directory(applications_dir() + "/" + folder) && !known(folder))
                groups.push_back({folder, folder});
    }
    return groups;
}

// Names are compared without regard to ASCII case, and the first match in the order of
// find_groups() wins.
std::optional<Group> find_group(std::string_view name)
{
    for (const auto& g : find_groups())
        if (lower(g.name) == lower(name)) return g;
    return std::nullopt;
}

// The arguments of "[Word(a,b,...)]": quoted texts or bare values.
std::optional<std::vector<std::string>> parse_command(std::string_view command, std::string_view word)
{
    // The opening bracket is part of the head, so a word matches only as a whole. For ShowGroup,
    // "[ShowGroup("Games",1)]" leaves "Games",1 between the brackets, which gives the arguments
    // Games and 1.
    const std::string head = "[" + std::string(word) + "(";
    if (command.rfind(head, 0) != 0 || command.size() < head.size() + 2 ||
        command.substr(command.size() - 2) != ")]")
        return std::nullopt;
    std::string_view rest = command.substr(head.size(), command.size() - head.size() - 2);
    std::vector<std::string> args;
    while (true) {
        std::string arg;
        // A quoted argument runs to the next quote, so commas inside it belong to the text. An
        // unclosed quote makes the whole command invalid.
        if (!rest.empty() && rest.front() == '"') {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) return std::nullopt;
            arg = std::string(rest.substr(1, close - 1));
            rest.remove_prefix(close + 1);
        } else {
            // A bare value runs to the next comma or, without one, to the end of the text.
            const std::size_t comma = rest.find(',');
            arg = std::string(rest.substr(0, comma));
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma);
        }
        args.push_back(std::move(arg));
        // After an argument only the end or a comma may follow. Empty brackets give one empty
        // argument, and a comma at the end adds an empty last one.
        if (rest.empty()) break;
        if (rest.front() != ',') return std::nullopt;
        rest.remove_prefix(1);
    }
    return args;
}

bool write_file(const std::string& dir, const std::string& name, const std::string& text)
{
    return platform::create_directories(dir) && platform::write_whole_file(dir + "/" + name, text);
}

// A name already in use keeps its folder, so creating the group again rewrites its files instead
// of making a second group. A new name such as "My Games" gets the folder "my-games", and its
// submenu gathers the category X-Install-my-games.
bool create_group(const std::string& name)
{
    const auto existing = find_group(name);
    const std::string folder = existing ? existing->folder : file_slug(name);
    const std::string directory_entry = "[Desktop Entry]\nType=Directory\nName=" + desktop_string(name) + "\n";
    // The outer menu is named Applications so that merging puts the new submenu under the
    // desktop's main menu.
    const std::string menu =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" + xml_text(name) + "</Name>\n"
        "    <Directory>" + folder + ".directory</Directory>\n"
        "    <Include><Category>X-Install-" + folder + "</Category></Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    if (!write_file(directories_dir(), folder + ".directory", directory_entry)) return false;
    if (!write_file(merged_menus_dir(), folder + ".menu", menu)) return false;
    if (!platform::create_directories(applications_dir() + "/" + folder)) return false;
    // Set only after all the steps above have succeeded, so a failure leaves the current group as
    // it was.
    current_folder() = folder;
    return true;
}

// Creates nothing: an unknown name returns false and leaves the current group unchanged.
bool show_group(const std::string& name)
{
    const auto group = find_group(name);
    if (!group) return false;
    current_folder() = group->folder;
    return true;
}

bool add_item(const std::string& command_line, const std::string& caption, const std::string& icon)
{
    if (current_folder().empty()) return false;
    const std::string program = host_path(command_line);
    std::string name = caption;
    // Without a caption the item is named after the program's file. When there is no "/", rfind()
    // returns npos, and adding 1 wraps to 0, so the whole text is taken.
    if (name.empty()) name = program.substr(program.rfind('/') + 1);
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + desktop_string(name) +
                        "\nExec=" + exec_argument(program) + "\n";
    if (!icon.empty()) entry += "Icon=" + desktop_string(host_path(icon)) + "\n";
    // Utility, a main category every menu knows, so desktops that leave the
    // group's own submenu out still list the item in a section of its own.
    entry += "Terminal=false\nCategories=Utility;X-Install-" + current_folder() + ";\n";
    // The category written above is the one the group's menu file includes; both are built from
    // the folder name and must stay the same.
    return write_file(applications_dir() + "/" + current_folder(), file_slug(name) + ".desktop", entry);
}

} // namespace

// " My Games! 2" becomes "my-games-2". Bytes outside ASCII count as gaps, so a name made only of
// such letters becomes "group".
std::string file_slug(std::string_view name)
{
    std::string slug;
    bool gap = false;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep) {
            // A gap is only noted here, and its "-" is written when the next kept character comes.
            // That joins a run into one dash and leaves none at either end; before the first kept
            // character no gap is noted.
            gap = !slug.empty();
            continue;
        }
        if (gap) slug += '-';
        gap = false;
        slug += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (slug.size() >= 48) break;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? std::string("group") : slug;
}

std::vector<std::string> list_groups()
{
    // The names as Program Manager sent them: one text, each name ended by
    // a carriage return and line feed, in a buffer of 4096 bytes; a name
    // that does not fit whole is left out with those after it.
    std::vector<std::string> names;
    std::size_t used = 0;
    for (const auto& g : find_groups()) {
        // Each name costs its length plus 2, and the total may reach 4095, one byte less than the
        // buffer. With names of 98 bytes, 40 take 4000; the next would make 4100 and ends the
        // list.
        if (used + g.name.size() + 2 > group_list_buffer - 1) break;
        used += g.name.size() + 2;
        names.push_back(g.name);
    }
    return names;
}

std::string create_group_command(std::string_view group) { return "[CreateGroup(\"" + std::string(group) + "\")]"; }

// The 1 is not used by show_group(), but execute_group_command() accepts ShowGroup only with two
// arguments.
std::string show_group_command(std::string_view group) { return "[ShowGroup(\"" + std::string(group) + "\",1)]"; }

// The closing 0 makes up the four arguments that AddItem must have; only the first three are used.
std::string add_item_command(std::string_view command_line, std::string_view caption, std::string_view icon_path)
{
    return "[AddItem(\"" + std::string(command_line) + "\",\"" + std::string(caption) + "\",\"" +
           std::string(icon_path) + "\",0)]";
}

// The text is recorded before it is parsed, so a recorder also holds commands that are not
// understood or that fail. A command with the wrong number of arguments counts as not understood.
bool execute_group_command(std::string_view command)
{
    if (GroupCommandRecorder* r = active_recorder()) r->commands_.emplace_back(command);
    if (auto args = parse_command(command, "CreateGroup"); args && args->size() == 1) return create_group((*args)[0]);
    if (auto args = parse_command(command, "ShowGroup"); args && args->size() == 2) return show_group((*args)[0]);
    if (auto args = parse_command(command, "AddItem"); args && args->size() == 4)
        return add_item((*args)[0], (*args)[1], (*args)[2]);
    return false;
}

// Recorders nest: the newest receives the commands, and its destructor gives the place back to the
// one before. They must therefore be destroyed in the reverse order of their creation.
GroupCommandRecorder::GroupCommandRecorder() : before_(active_recorder()) { active_recorder() = this; }
GroupCommandRecorder::~GroupCommandRecorder() { active_recorder() = before_; }

// The group is opened again for every item. For a new group the index stays -1, so a second item
// sends CreateGroup once more; create_group() then finds the group by name and reuses its folder.
bool add_program_item(const GroupChoice& choice, std::string_view command_line, std::string_view caption,
                      std::string_view icon_path)
{
    if (!choice.item_enabled) return false;
    const std::string open = choice.index == -1 ? create_group_command(choice.name) : show_group_command(choice.name);
    if (!execute_group_command(open)) return false;
    return execute_group_command(add_item_command(command_line, caption, icon_path));
}

} // namespace installer
