#pragma once
// The commands of the main list, one function each (the files are named
// for what they hold: line_commands, file_adding, loop_command,
// clipboard_commands, edit_entry, undo_commands).

#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

// Inserts one line at the selection (insertion index -1).
void insert_at_selection(ComposerState& s, std::string_view line);

// line_commands.cpp
void add_fixed_delay(ComposerState& s, std::string_view seconds);   // ">delay " seconds " seconds"
void add_typed_delay(ComposerState& s);
void add_wait(ComposerState& s);
void add_exit(ComposerState& s);
void add_comment(ComposerState& s);

// file_adding.cpp
void add_file(ComposerState& s, int command);     // 111, 127, 114, 117, 357
// 125: a ">colors" line at the top; false when the dialog was cancelled.
bool add_colors_from(ComposerState& s);
// The delay question before an image; false when it was cancelled.
bool ask_delay_before_image(ComposerState& s);
// An image or other line as Paste and the Add commands put it in.
void add_image_line(ComposerState& s, std::string path);

// loop_command.cpp
void add_loop(ComposerState& s);

// clipboard_commands.cpp
void cut_line(ComposerState& s);
void copy_line(ComposerState& s);
void paste_line(ComposerState& s);
// What Paste takes from the clipboard: a picture written as a bitmap file
// under a name the user gives (that name), else its text; empty when there
// is neither. The frame editor adds it as an object.
std::string read_pasted_item(ComposerState& s);
void delete_selected_line(ComposerState& s);

// edit_entry.cpp
void edit_entry(ComposerState& s);
void add_message_text(ComposerState& s);          // 317
void text_wizard_on_selection(ComposerState& s);  // 363

// undo_commands.cpp
void undo_list_change(ComposerState& s);
void redo_list_change(ComposerState& s);

} // namespace composer
