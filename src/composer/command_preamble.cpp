/*
 * Decides whether a main window command goes on to its handler or stops here. The checks run in a
 * fixed order: the reload offer, the browse listing, then frame pacing. One that returns early
 * leaves the later state as it was.
 */
#include "composer/command_preamble.h"

#include "composer/composer_state.h"
#include "composer/playlist_file.h"

#include "resources/identifiers.h"

#include "platform/message_box.h"

namespace composer {

namespace cmd = resources::cmd;

namespace {

bool in(int id, int low, int high) { return id >= low && id <= high; }

} // namespace

bool command_preamble(ComposerState& s, int id)
{
    auto& p = s.mode;

    // Opening a playlist is left out because open_chosen_file loads one and clears the flag
    // itself.
    if (s.external_edit && in(id, 104, 899) && id != cmd::open_playlist) {
        // Cleared before the question, so either answer ends the offer.
        s.external_edit = false;
        const auto answer = platform::message_box("Load playlist changes?", "Vorlin",
                                                  platform::box::yes_no | platform::box::icon_question);
        if (answer == platform::Answer::yes) {
            load_playlist(s, p.card_path);
            if (p.visual_mode) {
                request_window(s, WindowRequest::show_frame_editor);
                return false;
            }
        }
    }

    // Cut in a browse listing deletes a file; the browser's Cut decides
    // what it refuses.
    if (s.browse_mode != 0 && id == cmd::cut) return true;

    if (s.browse_mode != 0 && in(id, 110, 899) && id != cmd::browse_samples && id != cmd::browse_local &&
        id != cmd::browse_images && (p.edit_mode || p.visual_mode)) {
        platform::message_box("Select a category or open a card.", "Vorlin", platform::box::ok);
        return false;
    }

    // The next-frame command keeps the pacing going; another command in the range ends it and
    // still runs.
    if (s.frame_pacing && in(id, 110, 899) && id != cmd::next_frame) {
        s.frame_pacing = false;
        platform::message_box("Frame pace terminated.", "Vorlin", platform::box::ok);
        s.sound_setting_stale = true;
    }
    return true;
}

} // namespace composer
