/*
 * Fills every hook with a harmless default and keeps one shared set, so a call through an unset
 * hook does not throw std::bad_function_call.
 */
#include "shell/hooks.h"
#include "shell/main_window.h"


namespace shell {

Hooks default_hooks()
{
    Hooks h;
    auto& pl = h.player;
    // A default ProbeResult has stop set, which means no card was found.
    pl.probe = [](const std::string&) { return ProbeResult{}; };
    // Until the engine adds the silent sound file, the full reset is a new player.
    pl.reset = [] { player_slot().replace(); };
    pl.run_card = [] {};
    pl.tick = [](unsigned) {};
    pl.cancel_events = [] {};
    pl.close_card_file = [] {};
    pl.delete_temp_files = [] {};
    pl.compose_stage = [](platform::Surface&, bool) { return false; };
    pl.mouse = [](const platform::event::Mouse&) {};

    auto& c = h.composer;
    c.preamble = [](int) { return true; };
    c.command = [](int, unsigned) {};
    c.load_playlist = [](const std::string&) {};
    c.find_thumbnail = [] {};
    c.enter_visual = [] {};
    c.timer = [](unsigned) {};
    c.draw_item = [](platform::DrawItem&) {};
    c.measure_item = [](platform::MeasureItem&) {};
    c.mouse = [](const platform::event::Mouse&) { return false; };
    c.after_return = [] { return false; };
    c.unsaved = [] { return false; };
    // True lets the exit go on; false would mean an abandoned save.
    c.save_for_exit = [] { return true; };
    c.placement_under_way = [] { return false; };
    c.close_text_editor = [] {};
    c.release_preview = [] {};
    c.exit_notice = [] {};
    return h;
}

Hooks& hooks()
{
    // Built on the first call and returned by reference, so a hook assigned through it stays in
    // force for later callers.
    static Hooks h = default_hooks();
    return h;
}

} // namespace shell
