/*
 * Passes each request to one replaceable handler. Until another is installed, that is the scripted
 * one, which logs the start colour, then takes the oldest queued answer.
 */
#include "platform/colour_dialog.h"

#include <deque>

namespace platform {

namespace {

struct Script {
    std::deque<std::optional<Colour>> answers;
    std::vector<Colour> asked;
};

Script& script()
{
    static Script s;
    return s;
}

std::optional<Colour> scripted(Colour start, CustomColours&)
{
    auto& s = script();
    s.asked.push_back(start);
    if (s.answers.empty()) return std::nullopt;
    const auto answer = s.answers.front();
    // The answer was copied out first, since popping destroys the queue's front element.
    s.answers.pop_front();
    return answer;
}

ColourDialogHandler& handler()
{
    static ColourDialogHandler h = scripted;
    return h;
}

} // namespace

std::optional<Colour> choose_colour(Colour start, CustomColours& custom)
{
    return handler()(start, custom);
}

void set_colour_dialog_handler(ColourDialogHandler h)
{
    // Calling an empty std::function throws, so an empty handler puts the scripted chooser back.
    handler() = h ? std::move(h) : ColourDialogHandler(scripted);
}

void script_colour_dialog(std::optional<Colour> answer) { script().answers.push_back(answer); }

const std::vector<Colour>& colour_dialogs_asked() { return script().asked; }

void clear_colour_dialog_script()
{
    script().answers.clear();
    script().asked.clear();
}

} // namespace platform
