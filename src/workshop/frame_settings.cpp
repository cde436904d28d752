#include "workshop/frame_settings.h"

#include "platform/profile.h"

#include <string>

namespace workshop {

void read_frame_settings(FrameEditor& editor)
{
    std::string hold = platform::get_profile_string("Mirawen", last_hold_key, default_last_hold);
    if (hold.empty() || hold.size() > last_hold_capacity) hold = default_last_hold;
    editor.last_hold = hold;
    editor.no_sound = platform::get_profile_int("Mirawen", "NoSound", 0) != 0 ? no_sound_on : 0;
}

} // namespace workshop
