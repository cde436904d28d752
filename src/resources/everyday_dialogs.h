#pragma once
// The composer's everyday dialogs, as data: the introduction WELCOME and
// the end-of-card notice EXIT_DIALOG (also "About..." of the player).

#include "platform/dialog_template.h"

#include <string_view>

namespace resources {

const platform::DialogTemplate& welcome();
const platform::DialogTemplate& exit_dialog();

namespace control {
inline constexpr int exit_text = 102;   // the notice of EXIT_DIALOG
} // namespace control

// The notice EXIT_DIALOG shows: what made the card and where to get it.
inline constexpr std::string_view exit_notice_text =
    "This card was made with Vorlin, the greeting-card composer.\n\n"
    "Make cards of your own: Vorlin is free to download from the place this card came from, "
    "or from the Vorlin project's page.";

} // namespace resources
