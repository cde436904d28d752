/*
 * Flips the editor's sound flag, then brings the menu's check mark and the stored profile value
 * into line with it.
 */
#include "workshop/sound_toggle.h"

#include "resources/identifiers.h"

#include "platform/menu.h"
#include "platform/profile.h"

#include <string>

namespace workshop {

void toggle_sounds(Workshop& w)
{
    // Any value other than no_sound_on counts as sounds on.
    w.editor.no_sound = w.editor.no_sound == no_sound_on ? 0 : no_sound_on;
    platform::check_menu_item(w.stage.menu, resources::cmd::play_sounds, w.editor.no_sound == 0);
    platform::draw_menu_bar(w.stage.window);
    platform::write_profile_string("Mirawen", "NoSound", std::to_string(w.editor.no_sound));
}

} // namespace workshop
