// Switching the one window between the stage and the composer, and the
// close path that decides between the two and the end of the program.

#include "shell/main_window.h"
#include "shell/player_calls.h"

#include "resources/identifiers.h"

#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace shell {

namespace {

namespace timer = resources::timer;

void kill_player_timers()
{
    const auto window = window_state().window;
    for (unsigned id = timer::first_thread; id <= timer::last_thread; ++id) platform::kill_timer(window, id);
    for (unsigned id = timer::first_sub_thread; id <= timer::last_sub_thread; ++id) platform::kill_timer(window, id);
}

} // namespace

void play_card()
{
    auto& p = window_state().mode;
    auto& w = window_state();
    // Playing from the Vazere Zidirire brings it back when play ends.
    if (p.visual_mode) {
        p.visual_saved = true;
        p.visual_mode = false;
    }
    current_player().actors.clear();
    delete_player_temp_files();
    p.edit_mode = false;
    composer_release_preview();
    reset_player();
    show_composer_controls(false);
    platform::set_menu(w.window, {});
    // The first background sizes the window.
    current_player().run.stage_width = 0;
    current_player().run.stage_height = 0;
    if (w.before_play) w.before_play();
    run_card();
}

void enter_edit_mode(bool restore_visual)
{
    auto& p = window_state().mode;
    auto& w = window_state();
    if (restore_visual) {
        p.visual_mode = p.visual_mode || p.visual_saved;
        p.visual_saved = false;
    }
    composer_close_text_editor();
    close_player_card_file();
    if (p.edit_mode) return;

    cancel_player_events();
    current_player().actors.clear();
    p.preview_pending = false;

    if (!p.visual_mode) {
        show_composer_controls(true);
        platform::set_menu(w.window, w.cardmenu);
        platform::draw_menu_bar(w.window);
        if (settings::rect_usable(w.saved_rect))
            platform::move_window(w.window, {w.saved_rect.left, w.saved_rect.top, w.saved_rect.right, w.saved_rect.bottom},
                                  true);
        platform::invalidate(w.window, true);
        p.card_path = settings::read(settings::open_card);
    } else {
        platform::set_menu(w.window, w.vmenu);
    }

    platform::set_window_text(w.window, "Vorlin");
    p.edit_mode = true;
    w.composer_shown = true;
    // The window's size changed while it was the stage; the list follows now.
    if (!p.visual_mode) lay_out_main_list();

    if (composer_after_return()) return;
    // A card played or built from the frame editor returns to its first frame.
    if (p.visual_mode) composer_enter_visual();
    else platform::invalidate(w.window, true);
}

void close_main_window()
{
    auto& p = window_state().mode;
    cancel_player_events();
    kill_player_timers();
    close_player_card_file();

    if (p.edit_mode || !window_state().composer_shown) {
        // The composer's list is closed, or the program was started to play a card.
        current_player().run.closing = true;
        exit_sequence();
        return;
    }
    if (!p.visual_mode) {
        // A card started from the composer or the Vazere Zidirire.
        enter_edit_mode();
        return;
    }
    // The Vazere Zidirire itself is being closed.
    if (composer_placement_under_way() || p.visual_saved) {
        enter_edit_mode();
        return;
    }
    current_player().run.closing = true;
    exit_sequence();
}

} // namespace shell
