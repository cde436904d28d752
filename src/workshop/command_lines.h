#pragma once
// The small list operations every editing command of the frame editor
// shares: where a line goes, which line ends the frame, which actor a move
// names, and the one message of commands that need an object.

#include "workshop/frame_editor.h"
#include "workshop/frame_lines.h"
#include "workshop/list_edit.h"

#include <optional>
#include <string>
#include <string_view>

namespace composer {
struct ComposerState;
}

namespace workshop {

inline constexpr std::string_view no_object_text = "No object selected";
inline constexpr std::string_view option_added_text = "Option added.";
inline constexpr std::string_view hold_question = "Hold time for this frame:\n(indefinite=99, wait input=999)";

// Inserts `text` before the selected line (the frame's hold line once a
// frame is shown).
void insert_at_selection(composer::ComposerState& s, std::string_view text);

// Where definitions and the title go: 0, or 1 when line 0 begins ">colors".
int top_index(const composer::ComposerState& s);
// The frame's hold line: the first line from current_frame on that begins
// ">delay" (letter case ignored); -1 when none lies after the frame's image
// line (find_line may wrap to a line above it).
int hold_line(const composer::ComposerState& s, const FrameEditor& editor);

// The number a line carries right after `prefix` (">move ", ">start "),
// when it starts with that prefix exactly; nothing otherwise.
std::optional<int> number_after(std::string_view line, std::string_view prefix);

// The first word of a line, in lower case.
std::string first_word(std::string_view line);

// With no object selected: "No object selected" and true (the command ends).
bool no_object(const FrameEditor& editor);

} // namespace workshop
