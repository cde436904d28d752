// Printing the stage: the composed picture on the default printer, one
// picture pixel to a sixtieth of an inch, at most the page's width.

#include "shell/main_window.h"
#include "shell/player_calls.h"
#include "shell/print_size.h"
#include "shell/settings.h"

#include "resources/identifiers.h"

#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/window.h"

namespace shell {

namespace {

void print_picture(const platform::Surface& picture)
{
    auto job = platform::PrintJob::open(platform::parse_printer_device(settings::read_printer_device()));
    if (!job) return;
    const platform::Size size = printed_size({picture.width(), picture.height()}, job->dots_per_inch_x(),
                                             job->dots_per_inch_y(), job->page_size().width);
    job->start_document("printing");
    if (!job->stretch_picture(picture, platform::Rect::of(50, 50, size.width, size.height)))
        platform::message_box("didn't work @#$!", "", platform::box::ok);
    job->end_page();
    job->end_document();
}

} // namespace

void print_stage()
{
    player::Player& player = current_player();
    const platform::Window list = platform::dialog_item(window_state().window, resources::control::main_list);
    player.printing = true;
    platform::list_set_redraw(list, false);

    // No edit marks on paper.
    platform::Surface stage;
    if (compose_stage(stage, false) && !stage.empty()) {
        if (window_state().print_to) window_state().print_to(stage);
        else print_picture(stage);
    }

    player.printing = false;
    platform::list_set_redraw(list, true);
}

} // namespace shell
