#include "workshop/object_adding.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"
#include "workshop/more_poses.h"

#include "composer/ask_text.h"
#include "composer/file_dialog.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "language/letter_case.h"

#include "platform/file.h"
#include "platform/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

namespace workshop {

namespace {

// Lines go one after another from the top of the list.
struct TopWriter {
    composer::ComposerState& s;
    int at = top_index(s);
    void put(std::string_view line) { insert_at(s, at++, line); }
};

// A file the author picked for another pose, relative to the working
// directory; nothing when the dialog was cancelled.
std::optional<std::string> ask_pose_file(const Workshop& w)
{
    auto chosen = composer::file_dialog(w.composer, "*.BMP;*.GIF", w.composer.mode.working_dir);
    if (chosen) composer::make_relative(*chosen, w.composer.mode.working_dir);
    return chosen;
}

// The label of a further pose group, "#" and what was typed (a typed "#"
// is not doubled); nothing on Cancel.
std::optional<std::string> ask_group_label(composer::ComposerState& s)
{
    std::string label = "#";
    if (composer::ask_text(s, "Vorlin", "enter a unique label:", label) != composer::ask_ok) return std::nullopt;
    if (label.starts_with("##")) label.erase(0, 1);
    if (!label.starts_with('#')) label.insert(0, "#");
    return label;
}

// The definition of a picture's actor: its first pose, then what the
// author adds, and the close.
void define_picture_actor(Workshop& w, const std::string& name, const std::string& file, bool ask_more)
{
    composer::ComposerState& s = w.composer;
    TopWriter top{s};
    for (const std::string& line : {std::string(), ">actor " + name, "#" + name, std::string(">pause 99"), file})
        top.put(line);
    while (ask_more) {
        const MorePoses answer = ask_more_poses(s);
        if (answer == MorePoses::done) break;
        if (answer == MorePoses::new_group) {
            const auto label = ask_group_label(w.composer);
            if (!label) continue;
            for (const std::string& line : {std::string(">repeat 9999"), *label, std::string(">pause 99")})
                top.put(line);
        }
        const auto pose = ask_pose_file(w);
        if (!pose) break;
        top.put(*pose);
    }
    top.put(">repeat 9999");
    top.put(">end " + name);
}

// The lines of a playlist file as it was saved (CR LF ends; a lone LF ends
// a line too), each cut to a line's length.
std::vector<std::string> file_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line.substr(0, std::min(line.size(), composer::line_capacity)));
        start = end + 1;
    }
    return lines;
}

// A playlist's lines as the poses of an actor: under a header of our own,
// or as they stand when the playlist defines its actor itself. The name
// of the actor, or nothing when the file cannot be read.
std::optional<std::string> define_playlist_actor(composer::ComposerState& s, const std::string& file,
                                                 const std::string& dir)
{
    const auto text = platform::read_whole_file(file);
    if (!text) {
        platform::message_box("File Not Found", file, platform::box::ok | platform::box::icon_stop);
        return std::nullopt;
    }
    std::string folder = file;
    const std::string base = composer::split_path(folder);
    // The file's name without its extension.
    std::string name = base.size() >= 4 ? base.substr(0, base.size() - 4) : base;

    TopWriter top{s};
    const int header = top.at;
    bool own_header = true;
    for (const std::string& line : {std::string(), ">actor " + name, "#" + name, std::string(">pause 99")})
        top.put(line);
    for (std::string line : file_lines(*text)) {
        const bool names_file = !line.empty() && line[0] != '#' && line[0] != '>' && line[0] != ';' && line[0] != ' ';
        if (names_file && !dir.empty() && (line.size() < 2 || line[1] != ':')) line = dir + "\\" + line;
        if (line.starts_with(">actor") && own_header) {
            // The playlist defines its actor itself: our header goes.
            for (int k = 0; k < 3; ++k) composer::delete_line(s, header + 1);
            top.at -= 3;
            own_header = false;
            name = line.size() > 7 ? line.substr(7) : std::string();
        }
        top.put(line);
    }
    if (own_header) {
        // A saved playlist ends with its empty terminator: it is not a pose.
        if (top.at > header + 4) composer::delete_line(s, --top.at);
        top.put(">repeat 9999");
        top.put(">end " + name);
    }
    return name;
}

void add_object_file(Workshop& w, std::string file, bool ask_more)
{
    // The number comes first: with all twenty in use nothing is added.
    const auto number = free_actor(w);
    if (!number) return;

    std::string dir = file;
    const std::string base = composer::split_path(dir);
    if (dir == file || language::same_ignoring_case(dir, w.composer.mode.working_dir)) dir.clear();
    w.commands.definition_offset = composer::get_selection(w.composer) - w.editor.current_frame;
    const int before = composer::line_count(w.composer);

    std::string name;
    if (composer::is_image_line(file)) {
        name = base.substr(0, base.find('.'));
        if (composer::find_line(w.composer, composer::FindMode::exact, 0, ">actor " + name) < 0) {
            std::string relative = file;
            composer::make_relative(relative, w.composer.mode.working_dir);
            define_picture_actor(w, name, relative, ask_more);
        }
    } else {
        const auto defined = define_playlist_actor(w.composer, file, dir);
        if (!defined) return;
        name = *defined;
    }
    // The definitions went above the frame.
    w.editor.current_frame += composer::line_count(w.composer) - before;
    insert_at(w.composer, w.editor.current_frame + w.commands.definition_offset,
              ">start " + std::to_string(*number) + " " + name);
    step_back(w, w.editor.current_frame + 2);
}

} // namespace

void add_object(Workshop& w)
{
    const auto chosen = composer::file_dialog(w.composer, "*.MRW;*.BMP;*.GIF", w.composer.mode.working_dir);
    if (!chosen) return;
    add_object_file(w, *chosen, true);
}

void add_pasted_object(Workshop& w, std::string file) { add_object_file(w, std::move(file), false); }

void add_named_object(Workshop& w, std::string file) { add_object_file(w, std::move(file), false); }

} // namespace workshop
