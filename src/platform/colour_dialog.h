#pragma once
// The colour chooser, opened in full (its custom colours shown): a start
// colour and the sixteen custom colours, which the user may change and
// which are kept by the caller from one use to the next. The chosen
// colour, or nothing for Cancel.
//
// The active platform installs the chooser it shows. Until one does (the
// headless platform, tests), answers come from a script in order, then
// Cancel; every request is recorded.

#include "platform/surface.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

using CustomColours = std::array<Colour, 16>;

std::optional<Colour> choose_colour(Colour start, CustomColours& custom);

using ColourDialogHandler = std::function<std::optional<Colour>(Colour start, CustomColours& custom)>;
void set_colour_dialog_handler(ColourDialogHandler handler);

// The scripted answers (headless): queue a colour, or nothing for Cancel.
void script_colour_dialog(std::optional<Colour> answer);
// The start colours the scripted chooser was asked with; clearing them
// also drops answers not used yet.
const std::vector<Colour>& colour_dialogs_asked();
void clear_colour_dialog_script();

} // namespace platform
