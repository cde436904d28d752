/*
 * Writes a click line into the current frame that jumps to a label in front of a chosen frame. If
 * the selected actor serves as the region, click_goto goes straight on to finish_click_goto;
 * otherwise it only arms region mode and returns, leaving the drag to finish the command. The
 * click text passed on ends in a blank, so the label can be appended directly. The list stays
 * unchanged until target and label are settled, so a cancelled question leaves no lines behind.
 */
#include "workshop/click_goto.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"

#include "composer/ask_text.h"
#include "composer/main_list.h"
#include "language/expression.h"
#include "language/letter_case.h"

#include "platform/message_box.h"

#include <algorithm>
#include <optional>
#include <string>

namespace workshop {

namespace {

constexpr std::string_view wizard = "Click Wizard";
constexpr unsigned question = platform::box::yes_no | platform::box::icon_question;
// Labels are shorter than this.
constexpr std::size_t label_limit = 15;

// The leading "#" counts towards the length: a bare "#" is refused and 14 characters is the
// longest accepted. Of the name, only its first character is tested, so "#12" passes and "# a"
// does not.
bool usable_label(std::string_view label)
{
    if (label.size() < 2 || label.size() >= label_limit) return false;
    return std::string_view(">; #").find(label[1]) == std::string_view::npos;
}

// Whether a line equal to `label` stands anywhere but at `g` or `g - 1`;
// and whether it stands at all.
struct LabelSeen {
    bool elsewhere = false;
    bool anywhere = false;
};
LabelSeen find_label(const composer::ComposerState& s, std::string_view label, int g)
{
    LabelSeen seen;
    for (int i = 0; i < composer::line_count(s); ++i) {
        if (!language::same_ignoring_case(composer::line_text(s, i), label)) continue;
        seen.anywhere = true;
        // g is the target's image line and g - 1 the place of a label already written for it. A
        // match there can be reused; one elsewhere would make the jump ambiguous.
        if (i != g && i != g - 1) seen.elsewhere = true;
    }
    return seen;
}

} // namespace

void click_goto(Workshop& w)
{
    const int n = w.editor.selected_object;
    if (n != 0 && platform::message_box("Use selected object for region?", wizard, question) == platform::Answer::yes) {
        const player::Actor& a = w.player.actors.slot[static_cast<std::size_t>(n)];
        // The region is the actor's size from 0 0, not its place on the frame: left 40, right 100,
        // top 20, bottom 50 give "0 0 60 30".
        finish_click_goto(w, ">click 0 0 " + std::to_string(a.right - a.left) + " " + std::to_string(a.bottom - a.top) +
                                 " context loop ");
        return;
    }
    platform::message_box("Drag mouse from upper-left corner of clickable area to lower-right with left button "
                          "down, then release button.",
                          "Define Clickable Region", platform::box::ok);
    // The next press on the frame starts the region; its release finishes the command.
    w.commands.mouse.click_region_mode = RegionMode::armed;
}

std::string region_click_line(platform::Point from, platform::Point to)
{
    return ">click " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y) + " 0 loop ";
}

void finish_click_goto(Workshop& w, const std::string& click)
{
    // Must be taken before go_to below, which moves current_frame to the target.
    int index = composer::skip_clearall(w.composer, w.editor.current_frame + 1);
    std::string typed;
    if (composer::ask_text(w.composer, wizard, "Frame number to go to on click:", typed) != composer::ask_ok) return;
    const int target = language::evaluate(typed, w.player.variables);
    if (target <= w.editor.frame_number &&
        platform::message_box("Backward click not recommended - override?", wizard, question) != platform::Answer::yes)
        return;

    const int shown = w.editor.frame_number;
    go_to(w, target);
    const int g = w.editor.current_frame;

    std::string label = "#" + typed;
    bool ask = false;
    for (;;) {
        if (ask || !usable_label(label)) {
            ask = false;
            std::string rest = label.substr(1);
            if (composer::ask_text(w.composer, "loop/goto", "enter a unique label:", rest) != composer::ask_ok) {
                go_to(w, 1);
                return;
            }
            label = "#" + rest;
            continue;
        }
        const LabelSeen seen = find_label(w.composer, label, g);
        if (seen.elsewhere) {
            platform::message_box("Duplicate label!", label, platform::box::ok | platform::box::icon_exclamation);
            ask = true;
            continue;
        }
        if (!seen.anywhere) {
            insert_at(w.composer, g, label);
            // The label pushes down the lines from g on. With g 5 and index 12 the click line now
            // belongs at 13; with g 30 it stays at 12.
            if (g <= index) ++index;
        }
        break;
    }
    insert_at(w.composer, index, click + label);
    composer::select_line(w.composer, index - 1);
    go_to(w, shown);
}

} // namespace workshop
