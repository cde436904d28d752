#pragma once
// Adding an object: a picture becomes an actor of its own (with further
// poses and pose groups asked for), a playlist an actor whose poses are its
// lines; either way the actor starts in the current frame.

#include "workshop/workshop.h"

#include <string>

namespace workshop {

void add_object(Workshop& w);  // 408: the file comes from the file dialog
// A pasted picture (the name of the bitmap written from it) or file name:
// no further poses are asked for.
void add_pasted_object(Workshop& w, std::string file);
// A file a command names (the draw tools' playlist), added as the file
// dialog's choice is; a picture's further poses are not asked for.
void add_named_object(Workshop& w, std::string file);

// What the author answers when asked for more poses of a new actor.
enum class MorePoses { another_pose, new_group, done };

} // namespace workshop
