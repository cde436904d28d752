#include "workshop/frame_options.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"

#include "composer/ask_text.h"
#include "composer/main_list.h"

#include "platform/message_box.h"

#include <string>

namespace workshop {

namespace {

// An option line at `index`, the note that it was added, and the frame
// rebuilt with it.
void add_option(Workshop& w, int index, std::string_view line)
{
    insert_at(w.composer, index, line);
    platform::message_box(option_added_text, "Vorlin", platform::box::icon_information);
    rebuild(w);
}

} // namespace

void clear_all_previous(Workshop& w) { add_option(w, w.editor.current_frame + 1, ">clearall"); }

void auto_print_frame(Workshop& w) { add_option(w, w.editor.current_frame + 1, ">print"); }

void simultaneous_motion(Workshop& w)
{
    add_option(w, composer::skip_clearall(w.composer, w.editor.current_frame + 1), ">simultaneous");
}

void exit_after_frame(Workshop& w)
{
    // After the hold line: the exit belongs to the end of the frame.
    insert_at(w.composer, composer::get_selection(w.composer) + 1, ">exit 0");
    platform::message_box("To change this option, use list edit.", option_added_text, platform::box::icon_information);
}

void title_bar(Workshop& w)
{
    std::string title;
    if (composer::ask_text(w.composer, "Vorlin", "Title bar text:", title) != composer::ask_ok) return;
    insert_at(w.composer, top_index(w.composer), ">title \"" + title + "\"");
    // The frame's image line moved down with it; shown again, the frame
    // has its hold line selected once more.
    ++w.editor.current_frame;
    show_again(w);
}

} // namespace workshop
