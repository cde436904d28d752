#include "composer/list_drawing.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"

#include "resources/main_window.h"

#include "platform/draw.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace composer {

void draw_list_item(ComposerState& s, platform::DrawItem& item)
{
    if (!item.surface || item.item < 0 || s.list_busy) return;
    // No box may interrupt drawing: whatever asks meanwhile gets the safe answer.
    platform::QuietBoxes quiet;
    const bool selected = (item.state & platform::item_state::selected) != 0;
    const platform::Colour back = selected ? platform::rgb(0, 0, 128) : platform::rgb(255, 255, 255);
    const platform::Colour ink = selected ? platform::rgb(255, 255, 255) : platform::rgb(0, 0, 0);
    platform::fill_rect(*item.surface, item.rect, back);
    const std::string text = line_text(s, item.item);
    const platform::Font font = resources::main_list_font();
    const int y = item.rect.top + (item.rect.height() - platform::text_metrics(font).height) / 2;
    platform::draw_text(*item.surface, font, item.rect.left + 2, y, text, ink);
}

} // namespace composer
