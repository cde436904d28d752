#include "resources/everyday_dialogs.h"

#include "resources/main_window.h"

#include "platform/messages.h"

#include <array>
#include <string>

namespace resources {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::Rect;
namespace style = platform::style;

namespace {

// Headings of the introduction (bold places in the old dialog) and the lines
// under each; a line too long for one row of the dialog's width has two.
struct WelcomeLine {
    const char* text;
    bool heading;
    int rows = 1;
};

constexpr std::array<WelcomeLine, 11> welcome_lines{{
    {"BROWSE the samples & categories:", true},
    {"To see a list of cards, single click on a [category]", false},
    {"Select File | Browse at any time to return to browsing", false},
    {"OPEN & PLAY a card:", true},
    {"Some samples will offer to play themselves", false},
    {"Select File | Preview to play any opened card", false},
    {"After playing, close window to return edit mode; select Browse if desired", false, 2},
    {"QUICK-PERSONALIZE a card:", true},
    {"If the card supports this capability, it will offer when opened", false},
    {"COMPOSE your own cards:", true},
    {"Select File | New & choose Visual or Playlist - see User's Guide", false},
}};

} // namespace

const platform::DialogTemplate& welcome()
{
    static const platform::DialogTemplate tmpl = [] {
        platform::DialogTemplate t;
        t.name = "WELCOME";
        t.rect = Rect::of(30, 20, 250, 186);
        t.style = style::popup | style::visible | style::modal_frame;
        t.font = platform::font_of_points("Arial", 8);
        t.controls.push_back({ControlKind::icon, 101, std::string(card_icon_name), Rect::of(10, 8, 18, 17), 0});
        t.controls.push_back({ControlKind::static_text, 110, "WELCOME to VORLIN !", Rect::of(60, 10, 130, 12),
                              style::centred | style::border});
        int y = 32;
        int id = 111;
        for (const WelcomeLine& line : welcome_lines) {
            if (line.heading && id > 111) y += 4;
            const int height = 10 + (line.rows - 1) * 9;
            t.controls.push_back({ControlKind::static_text, id++, line.text,
                                  Rect::of(line.heading ? 10 : 18, y, line.heading ? 230 : 222, height), 0});
            y += height + 1;
        }
        // The OK button and the dialog's foot follow the lines.
        t.controls.push_back({ControlKind::button, platform::id::ok, "OK", Rect::of(100, y + 1, 50, 14),
                              style::default_button});
        t.rect = Rect::of(30, 20, 250, y + 21);
        return t;
    }();
    return tmpl;
}

const platform::DialogTemplate& exit_dialog()
{
    static const platform::DialogTemplate tmpl = [] {
        platform::DialogTemplate t;
        t.name = "EXIT_DIALOG";
        t.rect = Rect::of(40, 40, 200, 84);
        t.style = style::popup | style::visible | style::modal_frame;
        // The notice is read in the main list's font, so its layout is
        // measured in that font too.
        t.font = main_list_font();
        t.controls = {
            {ControlKind::icon, 101, std::string(card_icon_name), Rect::of(8, 8, 18, 17), 0},
            {ControlKind::static_text, control::exit_text, std::string(exit_notice_text), Rect::of(34, 8, 158, 50), 0},
            {ControlKind::button, platform::id::ok, "OK", Rect::of(75, 64, 50, 14), style::default_button},
        };
        return t;
    }();
    return tmpl;
}

} // namespace resources
