#include "workshop/draw_commands.h"

#include "workshop/command_lines.h"
#include "workshop/frame_steps.h"
#include "workshop/object_adding.h"
#include "workshop/pose_commands.h"
#include "workshop/tool_colour.h"

#include "composer/ask_text.h"
#include "composer/file_dialog.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "player/actor_table.h"

#include "platform/colour_dialog.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <cstdint>

namespace workshop {

namespace {

struct PickedTool {
    std::string label;   // the group's label line
    int pose = -1;       // the image line the object shows; -1: none
};

// The first image line after `index`; -1 when none follows.
int image_line_after(const composer::ComposerState& s, int index)
{
    const int count = composer::line_count(s);
    for (int i = index + 1; i < count; ++i)
        if (composer::is_image_line(composer::line_text(s, i))) return i;
    return -1;
}

// A line picked as a tool: a label names its group, any other line becomes
// a group of its own under the label "#" and its file part, written above
// it unless that label is there already.
PickedTool take_tool(Workshop& w, int index)
{
    const std::string line = composer::line_text(w.composer, index);
    if (line.starts_with('#')) return {line, image_line_after(w.composer, index)};
    std::string dir = line;
    PickedTool tool{"#" + composer::split_path(dir), index};
    if (composer::find_line(w.composer, composer::FindMode::exact, 0, tool.label) < 0) {
        insert_at(w.composer, index, tool.label);
        ++tool.pose;
        if (index <= w.editor.current_frame) ++w.editor.current_frame;
    }
    if (!composer::is_image_line(line)) tool.pose = -1;
    return tool;
}

void stop_drawing(player::Player& p)
{
    for (player::Actor& a : p.actors.slot) a.flags &= static_cast<std::uint8_t>(~player::actor_flag::draw);
}

} // namespace

void show_drawing(Workshop& w)
{
    // Shown with show_drawing, every move of a drawing actor leaves its
    // mark in the background, so its whole trail stays there. The replay
    // sets each actor's drawing again from its moves: what the frame on
    // screen ended with does not draw where an actor starts.
    stop_drawing(w.player);
    w.editor.show_drawing = true;
    show_again(w);
    w.editor.show_drawing = false;
    stop_drawing(w.player);
}

void pick_tool(Workshop& w)
{
    if (no_object(w.editor)) return;
    const int i = composer::pick_line(w.composer, pose_group_prompt);
    if (i < 0) return;
    PickedTool tool = take_tool(w, i);
    if (append_next_to_plain_move(w)) {
        show_again(w);
        return;
    }
    const int at = insert_pose_move(w, "0 next loop " + tool.label);
    if (tool.pose < 0) return;
    if (at <= tool.pose) ++tool.pose;
    // The object shows the tool at once, where it stands.
    const int n = w.editor.selected_object;
    place_picture(w.stage, n, composer::line_text(w.composer, tool.pose));
    w.editor.pose_line[static_cast<std::size_t>(n)] = tool.pose;
}

void draw_in_place(Workshop& w)
{
    if (no_object(w.editor)) return;
    if (!append_next_to_plain_move(w)) insert_pose_move(w, "1 draw");
    show_again(w);
}

std::string tools_dir(std::string_view program_dir)
{
    return platform::resolve_path(platform::join_path(program_dir, tools_folder));
}

void load_tools_from(Workshop& w, std::string_view program_dir)
{
    add_named_object(w, platform::resolve_path(platform::join_path(tools_dir(program_dir), tools_playlist)));
}

void load_tools(Workshop& w) { load_tools_from(w, platform::program_dir()); }

void tool_colour_in(Workshop& w, std::string_view program_dir)
{
    const auto file = composer::file_dialog(w.composer, "*.GIF", tools_dir(program_dir));
    if (!file) return;
    const auto colour = platform::choose_colour(platform::rgb(0, 0, 0), w.composer.custom_colours);
    if (!colour) return;
    const ToolColourResult result = recolour_tool(*file, *colour);
    if (result != ToolColourResult::done) {
        platform::message_box(tool_colour_message(result, *file), "Vorlin", platform::box::ok | platform::box::icon_stop);
        return;
    }
    show_drawing(w);
}

void tool_colour(Workshop& w) { tool_colour_in(w, platform::program_dir()); }

} // namespace workshop
