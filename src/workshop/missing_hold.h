#pragma once
// The hold line the editor offers for a frame that has none.

#include "workshop/frame_editor.h"

#include "composer/composer_state.h"

#include <string_view>

namespace workshop {

inline constexpr std::string_view hold_too_long_text = "Hold time too long, not kept: ";

// Makes `line` the remembered hold line and writes it to LastHold. A line
// longer than the remembered line can keep is refused with a message and
// nothing changes; false then.
bool set_last_hold(FrameEditor& editor, std::string_view line);

// Asks for the hold time of the frame that ends at `next` (frame_number + 1
// missing its hold line): on OK the line is inserted at `next` (before the
// terminator when `next` lies past it), selected and remembered, and its
// index returned; on Cancel (or a refused answer) nothing is inserted: -1.
int ask_missing_hold(composer::ComposerState& composer, FrameEditor& editor, int next);

} // namespace workshop
