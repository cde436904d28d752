#include "workshop/text_commands.h"

#include "platform/message_box.h"

namespace workshop {

void text_add(Workshop&)
{
    platform::message_box("Adding a message on the frame is not built yet: add it with Edit as list.", "Vorlin",
                          platform::box::ok | platform::box::icon_information);
}

void text_cut_or_copy(Workshop& w)
{
    // They act on the message being typed on the stage; with none being
    // typed they change nothing but the saved mark.
    w.composer.card_saved = false;
}

} // namespace workshop
