/*
 * Scripts the headless INPUT and GLI_DLG dialogs so that tests can run commands that ask
 * questions. A test queues its actions first; when a dialog opens, its script records what is on
 * show, then takes the oldest action off the queue and runs it. Queues and records share one
 * static object that SetUp resets, so answers must be queued after SetUp and before the command
 * that asks.
 */
#include "composer_fixture.h"

#include "resources/composer_dialogs.h"

namespace {

using platform::Window;
namespace input = resources::input_control;
namespace pickc = resources::pick_control;

void record_input(Window d)
{
    auto shown = [d](int id) { return platform::is_visible(platform::dialog_item(d, id)); };
    dialog_answers().inputs.push_back({platform::window_text(d), platform::item_text(d, input::prompt),
                                       platform::item_text(d, input::text), shown(input::view), shown(input::run),
                                       shown(input::text_wizard)});
}

void press(Window d, int id) { platform::headless()->press_button(platform::dialog_item(d, id)); }

} // namespace

DialogAnswers& dialog_answers()
{
    static DialogAnswers answers;
    return answers;
}

void ComposerFixture::install_dialog_scripts()
{
    auto& h = platform::start_headless();
    h.script_dialog("INPUT", [](Window d) {
        // Recording comes before the queue is looked at, so even a dialog that gets cancelled for
        // want of an answer is counted in inputs().
        record_input(d);
        auto& queue = dialog_answers().input;
        if (queue.empty()) return press(d, platform::id::cancel);
        // The action is taken off the queue before it runs, so one that opens a further dialog
        // finds the next answer at the front.
        auto action = std::move(queue.front());
        queue.pop_front();
        action(d);
    });
    h.script_dialog("GLI_DLG", [](Window d) {
        const Window list = platform::dialog_item(d, pickc::list);
        std::vector<std::string> lines;
        for (int i = 0; i < platform::list_count(list); ++i) lines.push_back(platform::list_text(list, i));
        dialog_answers().picks.push_back(lines);
        // Read before the action runs, since a click would change the selection.
        dialog_answers().pick_preselected.push_back(platform::list_selection(list));
        auto& queue = dialog_answers().pick;
        if (queue.empty()) return press(d, platform::id::cancel);
        auto action = std::move(queue.front());
        queue.pop_front();
        action(d);
    });
}

void ComposerFixture::answer(std::string text)
{
    // The text is captured by value because the action runs after answer() has returned.
    dialog_answers().input.push_back([text](Window d) {
        platform::headless()->enter_text(platform::dialog_item(d, input::text), text);
        press(d, platform::id::ok);
    });
}

void ComposerFixture::cancel_input()
{
    dialog_answers().input.push_back([](Window d) { press(d, platform::id::cancel); });
}

void ComposerFixture::press_in_input(int button)
{
    dialog_answers().input.push_back([button](Window d) { press(d, button); });
}

void ComposerFixture::pick(int index)
{
    dialog_answers().pick.push_back(
        [index](Window d) { platform::headless()->pick_list_item(platform::dialog_item(d, pickc::list), index); });
}

void ComposerFixture::cancel_pick()
{
    dialog_answers().pick.push_back([](Window d) { press(d, platform::id::cancel); });
}
