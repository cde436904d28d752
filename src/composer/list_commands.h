#pragma once
// The commands of the main list, one function each (the files are named
// for what they hold: line_commands, file_adding, loop_command,
// clipboard_commands, edit_entry, undo_commands).

#include <string>
#include <string_view>

namespace composer {

// Inserts one line at the selection (insertion index -1).
void insert_at_selection(std::string_view line);

// line_commands.cpp
void add_fixed_delay(std::string_view seconds);   // ">delay " seconds " seconds"
void add_typed_delay();
void add_wait();
void add_exit();
void add_comment();

// file_adding.cpp
void add_file(int command);     // 111, 127, 114, 117, 357
// 125: a ">colors" line at the top; false when the dialog was cancelled.
bool add_colors_from();
// The delay question before an image; false when it was cancelled.
bool ask_delay_before_image();
// An image or other line as Paste and the Add commands put it in.
void add_image_line(std::string path);

// loop_command.cpp
void add_loop();

// clipboard_commands.cpp
void cut_line();
void copy_line();
void paste_line();
// What Paste takes from the clipboard: a picture written as a bitmap file
// under a name the user gives (that name), else its text; empty when there
// is neither. The frame editor adds it as an object.
std::string read_pasted_item();
void delete_selected_line();

// edit_entry.cpp
void edit_entry();
void add_message_text();

// undo_commands.cpp
void undo_list_change();
void redo_list_change();

} // namespace composer
