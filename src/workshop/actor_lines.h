#pragma once
// The actors of a card as its start lines and definition blocks name them.

#include "workshop/frame_editor.h"

#include "composer/composer_state.h"

#include <optional>
#include <string_view>

namespace workshop {

inline constexpr std::string_view too_many_actors_text = "Too many actor starts";

// The lowest actor number 1 to 20 that no start line uses; with all twenty
// in use, says "Too many actor starts" and gives none: the caller adds nothing.
std::optional<int> free_actor_number(const composer::ComposerState& composer);

// `text` is a start line's text after its word: the actor's number and
// name. Deletes that actor's move lines below current_frame, then its
// definition block (with the empty line above it) unless another start
// line still names the actor; current_frame follows the lines deleted
// above it.
void remove_actor(composer::ComposerState& composer, FrameEditor& editor, std::string_view text);

// The delay in hundredths of a web-card picture emitted at line `index`:
// the first hold (its value), start (1) or move (its time, at least 1)
// line after it; 0 when the list ends first.
int gif_frame_delay(const composer::ComposerState& composer, int index);

} // namespace workshop
