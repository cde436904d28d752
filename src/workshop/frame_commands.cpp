#include "workshop/frame_commands.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"
#include "workshop/missing_hold.h"

#include "composer/ask_text.h"
#include "composer/file_dialog.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "platform/message_box.h"

#include <string>

namespace workshop {

namespace {

constexpr unsigned question = platform::box::yes_no | platform::box::icon_question;

// The frame's image line and its hold line at `index`, then the new frame
// shown.
void insert_frame(Workshop& w, int index, std::string image)
{
    composer::make_relative(image, w.composer.mode.working_dir);
    insert_at(w.composer, index, image);
    insert_at(w.composer, index + 1, ask_new_hold(w.composer, w.editor));
    step_to_next(w, w.editor.current_frame);
}

std::optional<std::string> choose_background(const Workshop& w)
{
    return composer::file_dialog(w.composer, "*.GIF;*.BMP", w.composer.mode.working_dir);
}

} // namespace

std::string ask_new_hold(composer::ComposerState& s, FrameEditor& editor)
{
    const std::string prefix(hold_prefix);
    for (;;) {
        std::string value = editor.last_hold.size() > prefix.size() ? editor.last_hold.substr(prefix.size()) : "";
        if (composer::ask_text(s, "Vorlin", hold_question, value) != composer::ask_ok) {
            platform::message_box(editor.last_hold, "Default used:", platform::box::ok);
            return editor.last_hold;
        }
        // A hold LastHold cannot keep is refused there; the time is asked again.
        const std::string line = prefix + value;
        if (set_last_hold(editor, line)) return line;
    }
}

void add_frame(Workshop& w)
{
    const int index = composer::get_selection(w.composer) + 1;
    std::string image;
    if (platform::message_box("New background image for this frame?", "Vorlin", question) == platform::Answer::yes) {
        const auto chosen = choose_background(w);
        if (!chosen) return;
        image = *chosen;
    } else {
        image = composer::line_text(w.composer, w.editor.current_frame);
        if (!composer::is_image_line(image)) return;
    }
    insert_frame(w, index, image);
}

bool add_first_frame(Workshop& w)
{
    const auto chosen = choose_background(w);
    if (!chosen) return false;
    w.editor.current_frame = -1;
    insert_frame(w, composer::get_selection(w.composer), *chosen);
    return true;
}

void duplicate_frame(Workshop& w)
{
    const int s = composer::get_selection(w.composer);
    const std::string hold = composer::line_text(w.composer, s);
    insert_at(w.composer, s + 1, composer::line_text(w.composer, w.editor.current_frame));
    insert_at(w.composer, s + 2, hold);
    step_to_next(w, w.editor.current_frame);
}

void remove_frame(Workshop& w)
{
    if (platform::message_box("Delete Frame?", "Vorlin", question) != platform::Answer::yes) return;
    release_messages(w);
    int at = w.editor.current_frame;
    // A label just above the frame is its own: it goes with the frame's
    // image line (which must go too, or the frame would stay).
    if (composer::line_text(w.composer, at - 1).starts_with('#')) {
        --at;
        composer::delete_line(w.composer, at);
    }
    composer::delete_line(w.composer, at);
    while (at < composer::line_count(w.composer)) {
        const std::string line = composer::line_text(w.composer, at);
        const std::string word = first_word(line);
        if (line.empty() || composer::is_image_line(line) || word == ">actor" || word == ">preload") break;
        composer::delete_line(w.composer, at);
        if (word == ">start") {
            // The start line is gone already, so its definition is not kept
            // for its sake; the definition lies above and moves the frame up.
            w.editor.current_frame = at - 1;
            remove_actor_of(w, std::string_view(line).substr(std::min<std::size_t>(line.size(), 7)));
            at = w.editor.current_frame + 1;
        }
    }
    w.editor.current_frame = at - 1;
    step_back(w, at);
}

} // namespace workshop
