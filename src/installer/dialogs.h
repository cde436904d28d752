#pragma once
// The installer's dialog templates and their control identifiers.

#include "platform/dialog_template.h"

namespace installer {

namespace control {
inline constexpr int install = 1;
inline constexpr int cancel = 2;
inline constexpr int field_label = 101;
inline constexpr int field = 103;
inline constexpr int status = 104;
inline constexpr int outside = 105;
// The group dialog.
inline constexpr int group_list = 100;
inline constexpr int group_name = 101;
// The input dialog.
inline constexpr int input_edit = 101;
inline constexpr int input_prompt = 102;
} // namespace control

// The main window (resource 100): 212 x 172 dialog units, 10-point Arial,
// caption "ZT-Install"; hidden until the script shows it.
const platform::DialogTemplate& main_dialog();
// GRPDLG, "Make Program Icon".
const platform::DialogTemplate& group_dialog();
// INPUT (resource 2): a prompt and an edit field, OK and Cancel.
platform::DialogTemplate input_dialog(std::string caption);

} // namespace installer
