#include "shell/main_window.h"

#include "shell/exit_notice.h"
#include "shell/layout.h"
#include "shell/no_card_notice.h"
#include "shell/player_calls.h"
#include "shell/settings.h"

#include "player/stage.h"
#include "player/stage_text_editor.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/draw.h"
#include "platform/icon.h"
#include "platform/list_box.h"
#include "platform/paint.h"
#include "platform/paths.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace shell {

namespace {

using platform::FALSE;
using platform::Result;
using platform::TRUE;
using platform::Window;
namespace control = resources::control;
namespace event = platform::event;
namespace timer = resources::timer;

// The dialog's own background (on_control_colour gives it to the dialog).
constexpr platform::Colour window_background = platform::rgb(192, 192, 192);

platform::Rect to_rect(const settings::WindowRect& r) { return {r.left, r.top, r.right, r.bottom}; }
settings::WindowRect from_rect(const platform::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

void lay_out_list(platform::Size client)
{
    auto& w = window_state();
    const int base_y = platform::dialog_base_units(w.window).height;
    platform::move_window(platform::dialog_item(w.window, control::main_list),
                          main_list_rect(client, base_y), true);
}

Result first_start(Window window)
{
    auto& w = window_state();
    auto& p = window_state().mode;
    w.window = window;

    const platform::Size screen = platform::screen_size();
    w.saved_rect = settings::held_to_screen(settings::read_window_rect(), screen.width, screen.height);
    if (settings::rect_usable(w.saved_rect)) platform::move_window(window, to_rect(w.saved_rect), true);

    w.list_font = resources::main_list_font();
    platform::set_control_font(platform::dialog_item(window, control::main_list), w.list_font, false);
    current_player().palette_capture = false;
    current_player().actors.clear_setup_actor();

    platform::append_system_menu(window, platform::MenuEntry::line());
    platform::append_system_menu(window, platform::MenuEntry::item("Print", resources::syscmd::print));
    w.old_class_icon = platform::set_class_icon(resources::card_icon_name);
    if (w.player_only) {
        platform::append_system_menu(window, platform::MenuEntry::item("About...", resources::syscmd::about));
    } else {
        platform::append_system_menu(
            window, platform::MenuEntry::item("View/Compose Cards...", resources::syscmd::view_compose));
        w.cardmenu = platform::load_menu(resources::cardmenu());
        w.vmenu = platform::load_menu(resources::vmenu());
        platform::check_menu_item(w.vmenu, resources::cmd::play_sounds, settings::read(settings::no_sound) == 0);
        platform::check_menu_item(w.cardmenu, resources::cmd::show_thumbnails,
                                  settings::read(settings::no_thumbs) == 0);
    }

    const ProbeResult probe = probe_card(p.card_path);
    // A file the user named that is no card is said so; the player's own
    // file without a card silently opens the composer.
    if (probe.stop && !w.self_start) say_when_no_card(p.card_path);
    if (probe.stop && w.player_only) {
        // No composer to fall back on: the player ends (the probe has said
        // what was wrong with the file).
        w.no_exit_notice = true;
        current_player().run.closing = true;
        exit_sequence();
        return TRUE;
    }
    if (!probe.stop) {
        // A card: the window waits, centred and without a size, for its
        // first background.
        w.self_start = false;
        platform::move_window(window, card_window_rect(platform::screen_size(), probe.picture), false);
        platform::set_timer(window, timer::start_play, 10);
        return TRUE;
    }

    p.edit_mode = true;
    w.composer_shown = true;
    platform::set_menu(window, w.cardmenu);
    show_composer_controls(true);
    // The template's list does not follow the saved rectangle by itself:
    // the move above came before composer mode.
    lay_out_main_list();
    if (w.self_start && !current_player().run.marker_found) w.no_exit_notice = true;

    p.card_path = settings::read(settings::last_card);
    if (!p.card_path.empty()) {
        p.working_dir = settings::read(settings::last_dir, p.working_dir);
        if (!p.working_dir.empty()) platform::change_dir(p.working_dir);
    }
    p.card_path += ".MRW";
    composer_load_playlist(p.card_path);

    platform::set_timer(window, timer::composer_start, 200);
    w.self_start = false;
    platform::invalidate(window, true);
    return TRUE;
}

void composer_start()
{
    auto& p = window_state().mode;
    if (p.visual_mode) {
        platform::set_timer(window_state().window, timer::show_frame_again, 200);
        composer_enter_visual();
    } else {
        composer_find_thumbnail();
    }
}

// Commands the composer counts as its own: one of them keeps LastCard at Exit.
constexpr int first_composer_command = 106;
constexpr int last_composer_command = 949;

// Commands from this one up act on the message typed on the stage.
constexpr int first_editor_command = 700;

// Both ranges include their ends, like the loops in modes.cpp that kill the same timers on close.
bool is_player_timer(unsigned id)
{
    return (id >= timer::first_thread && id <= timer::last_thread) ||
           (id >= timer::first_sub_thread && id <= timer::last_sub_thread);
}

Result on_timer(Window window, unsigned id)
{
    platform::kill_timer(window, id);
    auto& p = window_state().mode;
    if (current_player().run.closing) return FALSE;
    if (is_player_timer(id)) {
        if (!p.edit_mode && !p.visual_mode) tick_player(id);
    } else if (id == timer::start_play) {
        play_card();
    } else if (id == timer::composer_start) {
        composer_start();
    } else if (id == timer::caret_blink) {
        player::blink_caret(current_player());
    } else if (id == timer::open_text_editor && player::open_requested_text_editor(current_player())) {
        // >EDIT's editor is open; otherwise the timer is the Text Wizard's.
    } else {
        composer_timer(id);
    }
    return FALSE;
}

Result on_paint(const platform::PaintInfo& paint)
{
    const auto& p = window_state().mode;
    const player::Player& player = current_player();
    if (player.printing || player.pose_wait_actor != 0 || p.edit_mode || player.run.closing || !paint.surface)
        return FALSE;
    // The stage is composed straight into the window's pixels when they are
    // its size, as they are while a card plays; a window of another size (a
    // maximised one, or one held to its smallest size) is given it at its
    // top-left corner, and the rest is the window's background.
    platform::Surface& shown = *paint.surface;
    const platform::Size size = player::stage_size(player);
    if (shown.width() == size.width && shown.height() == size.height) {
        if (!compose_stage(shown, p.visual_mode)) return FALSE;
    } else {
        platform::Surface& stage = window_state().stage_buffer;
        if (!compose_stage(stage, p.visual_mode) || stage.empty()) return FALSE;
        platform::copy(shown, {0, 0}, stage, platform::Rect::of(0, 0, stage.width(), stage.height()));
        platform::fill_rect(shown, {stage.width(), 0, shown.width(), shown.height()}, window_background);
        platform::fill_rect(shown, {0, stage.height(), stage.width(), shown.height()}, window_background);
    }
    if (window_state().after_stage_paint) window_state().after_stage_paint();
    return TRUE;
}

void on_move(Window window)
{
    if (!window_state().mode.edit_mode) return;
    window_state().saved_rect = from_rect(platform::window_rect(window));
}

void on_size(Window window, const platform::event::Size& size)
{
    if (!window_state().mode.edit_mode) return;
    // A minimised window has no client area to lay out; restoring it sends
    // its size again.
    if (size.kind == platform::size_kind::minimized) return;
    lay_out_list(size.client);
    window_state().saved_rect = from_rect(platform::window_rect(window));
    window_state().client = platform::client_rect(window);
}

Result on_control_colour(platform::ControlColour& c)
{
    constexpr platform::Colour light_grey = window_background;
    constexpr platform::Colour white = platform::rgb(255, 255, 255);
    c.background = light_grey;
    switch (c.kind) {
    case platform::ControlKind::edit:
    case platform::ControlKind::list_box:
        c.background = white;
        c.brush = white;
        break;
    case platform::ControlKind::static_text:
        c.transparent = true;
        c.brush = light_grey;
        break;
    default:
        c.brush = light_grey;
        break;
    }
    return TRUE;
}

Result on_sys_command(unsigned id)
{
    switch (id) {
    case resources::syscmd::print: print_stage(); return TRUE;
    case resources::syscmd::view_compose:
        if (!window_state().player_only) enter_edit_mode();
        return TRUE;
    case resources::syscmd::about:
        if (window_state().player_only) show_exit_notice();
        return TRUE;
    case platform::syscmd::close: close_main_window(); return TRUE;
    default: return FALSE;
    }
}

Result on_command(const platform::event::Command& c)
{
    // While a message is typed on the stage, Paste, Copy and Cut act on
    // it and any other command ends the typing and brings back the composer.
    // (The frame editor runs them itself: they also clear card_saved.)
    if (player::text_editor_open(current_player())) {
        if (c.id < first_editor_command) enter_edit_mode();
        else if (window_state().mode.visual_mode && (c.id == resources::cmd::paste || c.id == resources::cmd::copy ||
                                                      c.id == resources::cmd::cut))
            composer_command(c.id, c.notification);
        else player::text_editor_command(current_player(), c.id);
        return TRUE;
    }
    if (!composer_preamble(c.id)) return TRUE;
    if (c.id >= first_composer_command && c.id <= last_composer_command) window_state().command_used = true;
    switch (c.id) {
    case resources::cmd::print: print_stage(); break;
    case resources::cmd::exit: exit_sequence(); break;
    default: composer_command(c.id, c.notification); break;
    }
    return TRUE;
}

Result on_mouse(const platform::event::Mouse& m)
{
    const auto& p = window_state().mode;
    if (current_player().run.closing) return FALSE;
    if (player::text_editor_mouse(current_player(), m)) return TRUE;
    if (composer_mouse(m)) return TRUE;
    if (!p.edit_mode && !p.visual_mode) {
        player_mouse(m);
        return TRUE;
    }
    return FALSE;
}

// Each message to its handler.
struct Dispatch {
    Window window;
    Result operator()(const event::Init&) const { return first_start(window); }
    Result operator()(const event::Timer& t) const { return on_timer(window, t.id); }
    Result operator()(const event::Paint& p) const { return on_paint(p.info); }
    Result operator()(const event::Move&) const { on_move(window); return FALSE; }
    Result operator()(const event::Size& s) const { on_size(window, s); return FALSE; }
    Result operator()(const event::ControlColour& c) const { return on_control_colour(c.colours); }
    Result operator()(const event::SysCommand& c) const { return on_sys_command(c.id); }
    Result operator()(const event::Command& c) const { return on_command(c); }
    Result operator()(const event::DrawItem& d) const
    {
        composer_draw_item(d.item);
        return TRUE;
    }
    Result operator()(const event::MeasureItem& m) const
    {
        composer_measure_item(m.item);
        return TRUE;
    }
    Result operator()(const event::Mouse& m) const
    {
        switch (m.action) {
        case platform::msg::left_button_down:
        case platform::msg::mouse_move:
        case platform::msg::left_button_up: return on_mouse(m);
        // The window takes no double clicks: the second press is a press.
        case platform::msg::left_button_double_click:
            return on_mouse(event::Mouse{platform::msg::left_button_down, m.at, m.keys});
        default: return FALSE;
        }
    }
    // Keys go to the message typed on the stage while it is open.
    Result operator()(const event::Key& k) const { return player::text_editor_key(current_player(), k) ? TRUE : FALSE; }
    Result operator()(const event::Character& c) const
    {
        return player::text_editor_character(current_player(), c.code) ? TRUE : FALSE;
    }
    Result operator()(const auto&) const { return FALSE; }
};

} // namespace

void show_composer_controls(bool show)
{
    const auto how = show ? platform::Show::normal : platform::Show::hide;
    for (int id : {control::main_list, control::icon, control::label})
        platform::show_window(platform::dialog_item(window_state().window, id), how);
}

void lay_out_main_list()
{
    auto& w = window_state();
    // The client size is read afresh, because on_size records none while the window is the stage.
    w.client = platform::client_rect(w.window);
    lay_out_list({w.client.width(), w.client.height()});
}

WindowState& window_state()
{
    // One instance for the whole program, built on first use; player_only has to be set in it
    // before run_main_window picks the template.
    static WindowState state;
    return state;
}

Result MAINDLGPROC(Window window, const platform::Message& message)
{
    return std::visit(Dispatch{window}, message);
}

int run_main_window()
{
    // The icon is registered before the dialog exists, since first_start sets the class icon by
    // name.
    resources::register_card_icon();
    return platform::dialog_box(window_state().player_only ? resources::player_carddlg() : resources::carddlg(),
                                MAINDLGPROC);
}

} // namespace shell
