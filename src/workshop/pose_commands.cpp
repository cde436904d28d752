/*
 * Writes what the selected object does next into the main list as command lines. A pose change
 * first tries to extend a plain move already in the frame and otherwise inserts a new move line,
 * after which the frame is shown again. The hold time and the grabbable mark are lines of their
 * own, put in at the list's selection. The commands do nothing to the list when no object is
 * selected.
 */
#include "workshop/pose_commands.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"

#include "composer/ask_text.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "platform/message_box.h"

#include <string>

namespace workshop {

namespace {

// The object's pose changes at the end of the frame (see pose_commands.h),
// then the frame is shown again.
void change_pose(Workshop& w, std::string_view options)
{
    if (no_object(w.editor)) return;
    if (!append_next_to_plain_move(w)) insert_pose_move(w, options);
    show_again(w);
}

// The closing space keeps object 1 from matching the moves of object 12.
std::string move_prefix(int n) { return ">move " + std::to_string(n) + " "; }

} // namespace

bool append_next_to_plain_move(Workshop& w)
{
    const std::string prefix = move_prefix(w.editor.selected_object);
    const int h = composer::find_line(w.composer, composer::FindMode::prefix, w.editor.current_frame, ">delay");
    for (int i = h - 1; i > w.editor.current_frame && h > w.editor.current_frame; --i) {
        const std::string line = composer::line_text(w.composer, i);
        if (!line.starts_with(prefix) || has_word(line, "next") || has_word(line, "draw")) continue;
        composer::delete_line(w.composer, i);
        insert_at(w.composer, i, line + " next");
        return true;
    }
    return false;
}

// The line repeats the object's present place and zoom, so only the pose changes. Object 3 at 120,
// 80 with zoom 0, 0 and options "0 next" gives ">move 3 120 80 0 0 0 next".
int insert_pose_move(Workshop& w, std::string_view options)
{
    const int n = w.editor.selected_object;
    const int h = composer::find_line(w.composer, composer::FindMode::prefix, w.editor.current_frame, ">delay");
    const player::Actor& a = w.player.actors.slot[static_cast<std::size_t>(n)];
    const std::string move = move_prefix(n) + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                             std::to_string(a.zoom_x) + " " + std::to_string(a.zoom_y) + " " + std::string(options);
    if (h >= 0) {
        insert_at(w.composer, h, move);
        return h;
    }
    // Read before the insertion, which may move the selection.
    const int at = composer::get_selection(w.composer);
    insert_at_selection(w.composer, move);
    return at;
}

void pose_next(Workshop& w) { change_pose(w, "0 next"); }

void pose_next_group(Workshop& w)
{
    if (no_object(w.editor)) return;
    // A picked line that is not a label brings the picker up again; a negative index leaves
    // without a change.
    for (;;) {
        const int i = composer::pick_line(w.composer, pose_group_prompt);
        if (i < 0) return;
        const std::string label = composer::line_text(w.composer, i);
        if (label.starts_with('#')) {
            change_pose(w, "0 next loop " + label);
            return;
        }
    }
}

void pose_time(Workshop& w)
{
    const std::string prefix = ">posetime " + std::to_string(w.editor.selected_object) + " ";
    std::string hold;
    if (composer::ask_text(w.composer, "Vorlin", "Pose hold time (sec.):", hold) != composer::ask_ok) return;
    if (no_object(w.editor)) return;
    // The hold time goes into the line as typed, without being evaluated.
    insert_at_selection(w.composer, prefix + hold);
    platform::message_box("Added at end of moves.  Will show only when card runs.", "Vorlin", platform::box::ok);
    show_again(w);
}

void grabbable(Workshop& w)
{
    if (no_object(w.editor)) return;
    const std::string line = ">grabbable " + std::to_string(w.editor.selected_object);
    insert_at_selection(w.composer, line);
    platform::message_box(line + " .. added", "Vorlin", platform::box::icon_information);
}

} // namespace workshop
