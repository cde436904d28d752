#pragma once
// Popups the two menus share.

#include "platform/menu.h"

#include <vector>

namespace resources {

// The File popup of CARDMENU; VMENU's has "Prin&t" before "E&xit".
std::vector<platform::MenuEntry> file_popup_entries(bool with_print);
std::vector<platform::MenuEntry> create_popup_entries();

} // namespace resources
