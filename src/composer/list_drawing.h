#pragma once
// Drawing the main list's items: each line's text on white, the selected
// one inverted; image lines are 52 pixels high with their text centred
// (their thumbnails come with the browser).

#include "platform/messages.h"

namespace composer {

struct ComposerState;

void draw_list_item(ComposerState& s, platform::DrawItem& item);

} // namespace composer
