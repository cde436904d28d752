/*
 * Builds the main window's dialog template and a cut-down copy that holds the list alone, and
 * supplies the icon and a list font to go with them. Each template is built on the first call and
 * kept until the program ends, so callers may hold on to the reference. The smaller one is derived
 * from the full one, so a change to the frame, caption or main list reaches both.
 */
#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/icon.h"

namespace resources {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;
namespace style = platform::style;

const platform::DialogTemplate& carddlg()
{
    static const platform::DialogTemplate tmpl = [] {
        platform::DialogTemplate t;
        t.name = "CARDDLG";
        t.caption = "Vorlin";
        // Large enough for the list and its label; the saved composer
        // rectangle or the first picture resizes it at once.
        t.rect = Rect::of(20, 20, 269, 142);
        t.style = style::popup | style::visible | style::caption | style::system_menu | style::sizing_border |
                  style::minimize_box | style::maximize_box;
        t.font = platform::font_of_points("Times New Roman", 10);
        // The last two controls start out of sight above the client area: the second list box
        // spans y from -35 to -16, the edit from -33 to -21.
        t.controls = {
            {ControlKind::list_box, control::main_list, "", Rect::of(13, 28, 243, 104),
             style::owner_draw_variable | style::notify | style::vertical_scroll | style::border},
            {ControlKind::icon, control::icon, std::string(card_icon_name), Rect::of(9, 6, 18, 17), 0},
            {ControlKind::static_text, control::label, "Play List:", Rect::of(34, 15, 221, 8), 0},
            {ControlKind::button, control::start_button, "Start", Rect::of(92, 7, 31, 11), style::hidden},
            {ControlKind::list_box, control::written_files, "", Rect::of(-31, -35, 64, 19), 0},
            {ControlKind::edit, control::clipboard_edit, "", Rect::of(44, -33, 164, 12), style::auto_scroll},
        };
        return t;
    }();
    return tmpl;
}

const platform::DialogTemplate& player_carddlg()
{
    static const platform::DialogTemplate tmpl = [] {
        platform::DialogTemplate t = carddlg();
        // Controls are picked by id, so their order in the full template does not matter here.
        std::erase_if(t.controls, [](const ControlTemplate& c) { return c.id != control::main_list; });
        return t;
    }();
    return tmpl;
}

// The name must match the text of the template's icon control.
void register_card_icon() { platform::register_icon(card_icon_name, card_icon()); }

platform::Font main_list_font()
{
    platform::Font f;
    f.height = 15;
    f.weight = platform::weight::thin;
    f.family = platform::FontFamily::swiss;
    return f;
}

} // namespace resources
