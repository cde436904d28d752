#pragma once
// Icons by name: the program registers its pictures (drawn here) under the
// names its templates use; icon controls show them, and the class icon
// (every dialog's window icon) is one of them.

#include "platform/surface.h"

#include <string>
#include <string_view>

namespace platform {

// Registers or replaces an icon (any size; 32 x 32 is usual). Names are
// compared without letter case.
void register_icon(std::string_view name, const Surface& picture);
const Surface* find_icon(std::string_view name);

// Makes the named icon the icon of every dialog; returns the name of the
// one before ("" at first). An unknown name leaves the default icon.
std::string set_class_icon(std::string_view name);

} // namespace platform
