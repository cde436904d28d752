#pragma once
// The choice dialogs MOREPOSES, PERSFILE and PERSTEXT: a prompt and a few
// square buttons, each with its label beside it.

#include "platform/dialog_template.h"

#include <string_view>

namespace composer {

struct ComposerState;

// Shows `tmpl` with `prompt` and returns the identifier of the button
// pressed (6, 7 or 2); closing the dialog answers 2.
int choice_dialog(const ComposerState& s, const platform::DialogTemplate& tmpl, std::string_view prompt);

} // namespace composer
