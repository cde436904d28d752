#include "workshop/object_removal.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"

#include "composer/line_classes.h"
#include "composer/main_list.h"

#include <algorithm>
#include <string>

namespace workshop {

namespace {

enum class Reach { frame, last_pose, whole_card };

// Walks up from the frame's hold line deleting the object's moves; within
// the frame, back to its last pose change, or across earlier frames up to
// its start line, which goes with the actor's definition.
void remove_moves(Workshop& w, Reach reach)
{
    if (no_object(w.editor)) return;
    const int n = w.editor.selected_object;
    const int hold = composer::find_line(w.composer, composer::FindMode::prefix, w.editor.current_frame, ">delay");
    for (int i = (hold >= 0 ? hold : composer::line_count(w.composer)) - 1; i >= 0; --i) {
        const std::string line = composer::line_text(w.composer, i);
        if (reach != Reach::whole_card && (i == w.editor.current_frame || line.starts_with(">delay"))) break;
        if (reach == Reach::whole_card && number_after(line, ">start") == n) {
            // The start line goes first, so that the definition is not
            // kept for its sake; remove_actor then reads on from its place.
            composer::delete_line(w.composer, i);
            w.editor.current_frame = i - 1;
            remove_actor_of(w, std::string_view(line).substr(std::min<std::size_t>(line.size(), 7)));
            break;
        }
        if (number_after(line, ">move") == n) {
            composer::delete_line(w.composer, i);
            if (reach == Reach::last_pose && has_word(line, "next")) break;
        }
    }
    rebuild(w);
}

} // namespace

void remove_item(Workshop& w) { remove_moves(w, Reach::whole_card); }
void remove_movement(Workshop& w) { remove_moves(w, Reach::frame); }
void remove_pose(Workshop& w) { remove_moves(w, Reach::last_pose); }

} // namespace workshop
