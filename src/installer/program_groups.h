#pragma once
// Program groups and file types on a freedesktop desktop.
//
// The installer speaks to the desktop's menu as it spoke to Program
// Manager: the group list is asked for, and the commands "[CreateGroup(...)]",
// "[ShowGroup(...,1)]" and "[AddItem(...)]" are built as text and executed
// by a small interpreter here that turns them into XDG files:
//   a group     $XDG_DATA_HOME/desktop-directories/SLUG.directory (its name),
//               $XDG_CONFIG_HOME/menus/applications-merged/SLUG.menu (the
//               submenu, holding the entries of category X-Install-SLUG),
//               and the folder $XDG_DATA_HOME/applications/SLUG
//   an item     $XDG_DATA_HOME/applications/SLUG/ITEM.desktop
// Group names and captions become file names only through file_slug().

#include <string>
#include <string_view>
#include <vector>

namespace installer {

// What the group dialog decided: the group name, its place in the list of
// existing groups (-1 for a new one), and whether items are made.
struct GroupChoice {
    std::string name;
    int index = -1;
    bool item_enabled = false;
};

inline constexpr std::size_t group_list_buffer = 4096;
inline constexpr std::size_t max_group_name_chars = 127;

// A name turned into a file name: letters and digits kept (lower case),
// every other run of characters one "-", none at the start or the end, at
// most 48 characters; "group" when nothing is left. No separator, no dot.
std::string file_slug(std::string_view name);

// The groups on the desktop, as Program Manager's group list was: names in
// the order found, at most what fits in the list buffer.
std::vector<std::string> list_groups();

// The command texts.
std::string create_group_command(std::string_view group);
std::string show_group_command(std::string_view group);
std::string add_item_command(std::string_view command_line, std::string_view caption, std::string_view icon_path);

// Runs one command text; false when it is not understood or its files
// could not be written. A command is taken whole whatever its length: paths
// here are longer than the old 192-byte command buffer was made for.
bool execute_group_command(std::string_view command);

// For tests: every command text executed while one is alive, in order.
class GroupCommandRecorder {
public:
    GroupCommandRecorder();
    ~GroupCommandRecorder();
    GroupCommandRecorder(const GroupCommandRecorder&) = delete;
    GroupCommandRecorder& operator=(const GroupCommandRecorder&) = delete;
    const std::vector<std::string>& commands() const { return commands_; }

private:
    friend bool execute_group_command(std::string_view command);
    std::vector<std::string> commands_;
    GroupCommandRecorder* before_ = nullptr;
};

// Adds a program item the way one ITM line does: nothing without
// item_enabled; CreateGroup for a new group (index -1), ShowGroup for an
// existing one, then AddItem when that succeeded.
bool add_program_item(const GroupChoice& choice, std::string_view command_line,
                      std::string_view caption, std::string_view icon_path);

} // namespace installer
