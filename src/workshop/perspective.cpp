/*
 * Rewrites the selected object's later move lines so that its zoom follows its height on the
 * stage. apply_perspective asks for a divisor, keeps it for the next time, and goes through the
 * list after the current frame. For a move of this object, perspective_zoom works out new margins
 * from the distance to where the object stands now. The changed line replaces the old one, and the
 * frame is rebuilt at the end.
 */
#include "workshop/perspective.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"

#include "composer/ask_text.h"
#include "composer/main_list.h"
#include "language/expression.h"
#include "language/words.h"

#include "platform/message_box.h"

#include <cmath>
#include <string>

namespace workshop {

namespace {

constexpr std::string_view perspective_question =
    "Adjust perspective, if desired (low # is more!) - be sure to keep a copy of your playlist (.mrw file) "
    "without perspective!";
// A divisor of 0 would divide by zero and a negative one turn the effect
// round; both are refused.
constexpr std::string_view divisor_refused_text = "The perspective number must be above 0.";

} // namespace

// With size 50 and divisor 100, a margin of 0 becomes 50 at distance 100. At distance -100 the
// change of -50 is halved to -25, which just meets the floor.
int perspective_zoom(int margin, int distance, int size, double divisor)
{
    const int least = -size / 2;
    const int sign = margin < least ? -1 : 1;
    double f = static_cast<double>(distance) * sign * size / divisor;
    if (distance < 0) f /= 2;
    if (f < least) f = least;
    // The sum is cut toward zero, as an integer would be; a margin of the
    // 16-bit fields keeps it in range.
    return static_cast<int>(std::trunc(margin + f));
}

void apply_perspective(Workshop& w)
{
    if (no_object(w.editor)) return;
    std::string typed = std::to_string(static_cast<long>(w.commands.perspective_divisor));
    if (composer::ask_text(w.composer, "Vorlin", perspective_question, typed) != composer::ask_ok) return;
    const auto& variables = w.player.variables;
    const double divisor = language::evaluate(typed, variables);
    if (divisor <= 0) {
        platform::message_box(divisor_refused_text, "Vorlin", platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    // Stored after the check, so a refused number leaves the earlier divisor in place.
    w.commands.perspective_divisor = divisor;

    const int n = w.editor.selected_object;
    const player::Actor& a = w.player.actors.slot[static_cast<std::size_t>(n)];
    const int y0 = a.y;
    const int width = a.right - a.left;
    const int height = a.bottom - a.top;
    for (int i = w.editor.current_frame + 1; i < composer::line_count(w.composer); ++i) {
        std::string rest = composer::line_text(w.composer, i);
        if (first_word(rest) != ">move") continue;
        language::next_word(rest);
        if (language::evaluate(language::next_word(rest), variables) != n) continue;
        int v[5];
        // Written back as plain numbers, so a variable used here becomes fixed. A second run
        // starts from the margins this one wrote and adds to them.
        for (int& value : v) value = language::evaluate(language::next_word(rest), variables);
        const int zx = perspective_zoom(v[2], v[1] - y0, width, divisor);
        const int zy = perspective_zoom(v[3], v[1] - y0, height, divisor);
        std::string line = ">move " + std::to_string(n);
        for (int value : {v[0], v[1], zx, zy, v[4]}) line += " " + std::to_string(value);
        line += " " + rest;
        // The new line takes the old one's index, so the loop neither skips nor repeats a line.
        composer::delete_line(w.composer, i);
        insert_at(w.composer, i, line);
    }
    rebuild(w);
}

} // namespace workshop
