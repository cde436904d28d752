#pragma once
// One user's doings on a dialog's controls, run through a platform's own
// means of input: both platforms must turn them into the same messages and
// the same state.
#include "fixtures.h"

#include "platform/dialog_template.h"
#include "platform/list_box.h"
#include "platform/window.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct UserActions {
    std::function<bool(platform::Window list, int index)> select;
    std::function<bool(platform::Window list)> double_click;
    std::function<bool(platform::Window button)> press;
    std::function<bool(platform::Window edit, std::string_view text)> type;
};

// What the dialog heard ("command ID CODE") and how its controls ended up,
// followed by the answer of every action ("yes"/"no") in order.
inline std::vector<std::string> run_user_script(const UserActions& act)
{
    using namespace platform;
    DialogTemplate t;
    t.name = "INPUT";
    t.caption = "Input";
    t.rect = Rect::of(10, 10, 200, 120);
    t.style = style::popup | style::visible | style::caption;
    t.font = font_of_points("Arial", 8);
    t.controls = {
        {ControlKind::list_box, 100, "", Rect::of(4, 4, 80, 60), style::notify | style::border},
        {ControlKind::list_box, 105, "", Rect::of(100, 4, 80, 60), style::border},
        {ControlKind::button, 311, "Start", Rect::of(4, 70, 40, 12), 0},
        {ControlKind::button, 312, "Stop", Rect::of(50, 70, 40, 12), style::disabled},
        {ControlKind::edit, 103, "", Rect::of(4, 90, 80, 12), 0},
        {ControlKind::edit, 104, "fixed", Rect::of(100, 90, 80, 12), style::read_only},
    };
    std::vector<std::string> log;
    const Window d = create_dialog(t, [&](Window w, const Message& message) -> Result {
        [[maybe_unused]] const auto [m, wp, lp] = numbers_of(message);
        if (m == msg::init_dialog)
            for (int id : {100, 105})
                for (const char* item : {"Dear", "Aunt", "Mabel", "Happy", "Days"}) list_add(dialog_item(w, id), item);
        if (m == msg::command)
            log.push_back("command " + std::to_string(wp) + " " + std::to_string(high_int(lp)) + " at " +
                          std::to_string(list_selection(dialog_item(w, 100))));
        return 0;
    });
    std::vector<std::string> answers;
    auto note = [&](bool ok) { answers.push_back(ok ? "yes" : "no"); };
    note(act.select(dialog_item(d, 100), 2));
    note(act.select(dialog_item(d, 100), 9));
    note(act.double_click(dialog_item(d, 100)));
    note(act.select(dialog_item(d, 105), 1));
    note(act.press(dialog_item(d, 311)));
    note(act.press(dialog_item(d, 312)));
    note(act.type(dialog_item(d, 103), "Hello"));
    note(act.type(dialog_item(d, 104), "x"));
    log.push_back("selections " + std::to_string(list_selection(dialog_item(d, 100))) + " " +
                  std::to_string(list_selection(dialog_item(d, 105))));
    log.push_back("texts " + item_text(d, 103) + " " + item_text(d, 104));
    destroy_window(d);
    log.insert(log.end(), answers.begin(), answers.end());
    return log;
}

// What both platforms must make of it.
inline const std::vector<std::string> user_script_outcome = {
    "command 100 1 at 2",    // selection change
    "command 100 2 at 2",    // double click
    "command 311 0 at 2",    // clicked
    "command 103 768 at 2",  // edit change
    "selections 2 1",
    "texts Hello fixed",
    "yes", "no", "yes", "yes", "yes", "no", "yes", "no",
};
