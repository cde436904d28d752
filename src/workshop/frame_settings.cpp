#include "workshop/frame_settings.h"

#include "platform/profile.h"

namespace workshop {

void read_frame_settings(FrameEditor& editor)
{
    // A longer value is cut to what the remembered line can hold, as the
    // settings file is read everywhere else.
    editor.last_hold = platform::get_profile_string("Mirawen", last_hold_key, default_last_hold, last_hold_capacity);
    if (editor.last_hold.empty()) editor.last_hold = default_last_hold;
    editor.no_sound = platform::get_profile_int("Mirawen", "NoSound", 0) != 0 ? no_sound_on : 0;
}

} // namespace workshop
