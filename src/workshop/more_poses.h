#pragma once
// The question after each pose of a new actor (MOREPOSES, "Continue ACTOR
// Definition:"): another pose, a separate group of poses, or done.

#include "workshop/object_adding.h"

namespace composer {
struct ComposerState;
}

namespace workshop {

MorePoses ask_more_poses(const composer::ComposerState& s);

} // namespace workshop
