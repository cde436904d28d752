#pragma once
// The resources of the main window: the dialog template CARDDLG, the
// composer's menu CARDMENU, the Vazere Zidirire's menu VMENU, and the
// name under which CARDICON is registered.

#include "platform/dialog_template.h"
#include "platform/menu.h"

#include <string_view>

namespace resources {

inline constexpr std::string_view card_icon_name = "cardicon";

const platform::DialogTemplate& carddlg();
// CARDDLG of the player-only build: the same window with list box 100 alone.
const platform::DialogTemplate& player_carddlg();
const platform::MenuTemplate& cardmenu();
const platform::MenuTemplate& vmenu();

// The main list's font (15 pixels, weight 100, Swiss family, no face name),
// which the composer's dialogs share for their fields and lists.
platform::Font main_list_font();

// Registers CARDICON with the platform (once is enough; again is harmless).
void register_card_icon();

} // namespace resources
