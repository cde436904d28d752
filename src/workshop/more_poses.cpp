#include "workshop/more_poses.h"

#include "platform/message_box.h"

namespace workshop {

MorePoses ask_more_poses()
{
    platform::message_box("Adding further poses is not built yet: the actor has one pose.", "Vorlin",
                          platform::box::ok | platform::box::icon_information);
    return MorePoses::done;
}

} // namespace workshop
