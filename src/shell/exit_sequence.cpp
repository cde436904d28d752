// Leaving the program: what is remembered for the next start, what is
// asked, and what is cleaned up before the dialog ends.

#include "shell/exit_notice.h"
#include "shell/main_window.h"
#include "shell/player_calls.h"
#include "shell/settings.h"

#include "player/actor_table.h"
#include "player/player_state.h"
#include "player/temp_files.h"
#include "resources/identifiers.h"

#include "platform/file.h"
#include "platform/icon.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace shell {

namespace {

inline constexpr std::string_view preview_card = "~PREVIEW.VLN";

bool main_list_empty()
{
    return platform::list_count(platform::dialog_item(window_state().window, resources::control::main_list)) <= 0;
}

// The user chose to stay: the window works on as before.
bool stay()
{
    current_player().run.closing = false;
    return false;
}

} // namespace

bool exit_sequence()
{
    auto& p = window_state().mode;
    auto& w = window_state();

    close_player_card_file();

    // A session that gave no composer command (it only looked at cards)
    // leaves no card to reopen at the next start.
    if ((window_state().composer_shown || p.visual_mode) && !window_state().command_used) settings::write(settings::last_card, "");

    if (p.preview_pending) {
        current_player().run.temp_files.delete_created_file(preview_card);
        p.preview_pending = false;
    }

    if (!main_list_empty() && composer_unsaved()) {
        switch (platform::message_box("Card not saved.  Save now?", "Vorlin",
                                      platform::box::yes_no_cancel | platform::box::icon_question)) {
        case platform::Answer::cancel:
            if (!p.edit_mode && !p.visual_mode) {
                // A card was playing: back to the composer rather than nowhere.
                current_player().run.closing = false;
                enter_edit_mode();
                return false;
            }
            return stay();
        case platform::Answer::yes:
            if (!composer_save_for_exit()) return stay();
            break;
        default:
            break;
        }
    }

    if (p.edit_mode) {
        const platform::Rect r = platform::window_rect(w.window);
        settings::write_window_rect({r.left, r.top, r.right, r.bottom});
    }

    composer_close_text_editor();

    // The end-of-card notice, unless the program ran as the composer or an
    // installed copy asks for none.
    if (!w.no_exit_notice && settings::read(settings::installed).empty()) show_exit_notice();

    delete_player_temp_files();
    // Only the preview card and the silent sound this run wrote: a file of
    // the same name that was there before stays.
    current_player().run.temp_files.delete_created_files();

    composer_release_preview();
    current_player().state.gif->palettes().card = codecs::Palette{};
    platform::set_menu(w.window, {});
    platform::destroy_menu(w.cardmenu);
    platform::destroy_menu(w.vmenu);
    w.cardmenu = {};
    w.vmenu = {};
    current_player().actors.clear();
    platform::set_class_icon(w.old_class_icon);
    current_player().run.closing = true;
    platform::end_dialog(w.window, 1);
    return true;
}

} // namespace shell
