#include "shell/web_card_build.h"

#include "shell/composer_side.h"
#include "shell/main_window.h"

#include "workshop/frame_editor.h"
#include "workshop/frame_walk.h"
#include "workshop/web_walk.h"

#include "composer/composer_settings.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/playlist_file.h"

#include "platform/message_box.h"

namespace shell {

void build_web_card_in_window()
{
    auto& s = window_composer();
    auto& p = s.mode;
    // The walk sets the stage up from the top of the card as it goes: it
    // needs no frame on screen, only the player to replay the lines with.
    workshop::FrameEditor editor;
    workshop::FrameStage stage{editor, s, current_player()};
    stage.ask_missing_hold = false;
    workshop::WebCardRequest request;
    request.output = p.card_path;
    request.base_dir = p.working_dir;
    request.codes = s.web_erase_codes;
    if (workshop::build_web_card(stage, composer::all_lines(s), request) == workshop::WebCardResult::failed) return;
    platform::message_box(workshop::gif_build_done_text, "Vorlin", platform::box::ok);
    // The playlist as it was saved; the frame editor shows its first frame.
    p.card_path = composer::settings::read(composer::settings::last_card) + ".MRW";
    if (composer::load_playlist(s, p.card_path)) composer::request_window(s, composer::WindowRequest::show_frame_editor);
}

} // namespace shell
