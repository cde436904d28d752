#include "resources/wizard_dialogs.h"

#include "resources/main_window.h"

#include <string>
#include <utility>
#include <vector>

namespace resources {

using platform::ControlKind;
using platform::Rect;
namespace style = platform::style;

namespace {

constexpr unsigned dialog_style =
    style::popup | style::visible | style::caption | style::system_menu | style::modal_frame;

// A choice dialog: the icon, the prompt, and one row per choice: an empty
// square button with its label to the right.
platform::DialogTemplate choice_dialog(std::string name, std::string caption,
                                       const std::vector<std::pair<int, std::string>>& choices)
{
    platform::DialogTemplate t;
    t.name = std::move(name);
    t.caption = std::move(caption);
    const int rows = static_cast<int>(choices.size());
    t.rect = Rect::of(40, 40, 220, 48 + rows * 18);
    t.style = dialog_style;
    t.font = platform::font_of_points("Arial", 8);
    t.controls.push_back({ControlKind::icon, 101, std::string(card_icon_name), Rect::of(8, 8, 18, 17), 0});
    t.controls.push_back({ControlKind::static_text, choice_control::prompt, "", Rect::of(34, 6, 178, 32), 0});
    int y = 42;
    int label_id = 110;
    for (const auto& [id, label] : choices) {
        t.controls.push_back({ControlKind::button, id, "", Rect::of(12, y, 12, 12), 0});
        t.controls.push_back({ControlKind::static_text, label_id++, label, Rect::of(30, y + 2, 182, 10), 0});
        y += 18;
    }
    return t;
}

} // namespace

const platform::DialogTemplate& moreposes_dialog()
{
    static const platform::DialogTemplate tmpl =
        choice_dialog("MOREPOSES", "Vorlin",
                      {{choice_control::first, "Add another pose"},
                       {choice_control::second, "Add a separate related group of poses"},
                       {choice_control::last, "Done"}});
    return tmpl;
}

const platform::DialogTemplate& persfile_dialog()
{
    static const platform::DialogTemplate tmpl =
        choice_dialog("PERSFILE", "Personalize a File in a Card",
                      {{choice_control::first, "Edit the file using associated application"},
                       {choice_control::second, "Select another file to use instead"},
                       {choice_control::last, "Skip"}});
    return tmpl;
}

const platform::DialogTemplate& perstext_dialog()
{
    static const platform::DialogTemplate tmpl =
        choice_dialog("PERSTEXT", "Personalize a Text Message",
                      {{choice_control::first, "View && replace message"}, {choice_control::last, "Skip"}});
    return tmpl;
}

const platform::DialogTemplate& textopts_dialog()
{
    static const platform::DialogTemplate tmpl = [] {
        namespace c = text_style_control;
        platform::DialogTemplate t;
        t.name = "TEXTOPTS";
        t.caption = "Select Text Style";
        t.rect = Rect::of(40, 40, 180, 110);
        t.style = dialog_style;
        t.font = platform::font_of_points("Arial", 8);
        t.controls = {
            // The sample is painted above the boxes, at (10, 10).
            {ControlKind::button, c::bold, "Bold", Rect::of(8, 40, 70, 12), style::check_box},
            {ControlKind::button, c::italic, "Italic", Rect::of(8, 54, 70, 12), style::check_box},
            {ControlKind::button, c::underline, "Underline", Rect::of(8, 68, 70, 12), style::check_box},
            {ControlKind::button, c::serif, "Serifs (Roman)", Rect::of(8, 82, 70, 12), style::check_box},
            {ControlKind::static_text, 108, "Size:", Rect::of(92, 42, 22, 10), 0},
            {ControlKind::edit, c::size, "", Rect::of(116, 40, 24, 12), style::border},
            {ControlKind::button, c::resize, "resize", Rect::of(144, 40, 30, 12), 0},
            {ControlKind::button, c::colour, "Chge Color...", Rect::of(92, 58, 82, 14), 0},
            {ControlKind::button, c::ok, "OK", Rect::of(92, 90, 38, 14), style::default_button},
            {ControlKind::button, c::cancel, "Cancel", Rect::of(136, 90, 38, 14), 0},
        };
        return t;
    }();
    return tmpl;
}

} // namespace resources
