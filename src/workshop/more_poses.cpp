/*
 * Asks how a new actor's definition goes on and maps the pressed control to a MorePoses answer;
 * any result but the first two choices counts as done.
 */
#include "workshop/more_poses.h"

#include "composer/choice_dialog.h"
#include "resources/wizard_dialogs.h"

namespace workshop {

MorePoses ask_more_poses(const composer::ComposerState& s)
{
    namespace choice = resources::choice_control;
    switch (composer::choice_dialog(s, resources::moreposes_dialog(), "Continue ACTOR Definition:")) {
    case choice::first: return MorePoses::another_pose;
    case choice::second: return MorePoses::new_group;
    default: return MorePoses::done;
    }
}

} // namespace workshop
