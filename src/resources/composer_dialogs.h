#pragma once
// The composer's small dialogs: INPUT (a text question) and GLI_DLG (a line
// picker), with the identifiers of their controls.

#include "platform/dialog_template.h"

namespace resources {

namespace input_control {
inline constexpr int text = 101;        // the edit field
inline constexpr int prompt = 102;
inline constexpr int view = 912;        // hidden at first
inline constexpr int run = 913;         // hidden at first
inline constexpr int text_wizard = 363; // hidden at first
} // namespace input_control

namespace pick_control {
inline constexpr int list = 100;
inline constexpr int prompt = 102;
} // namespace pick_control

const platform::DialogTemplate& input_dialog();
const platform::DialogTemplate& gli_dlg();

} // namespace resources
