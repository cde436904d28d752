// The player and composer seams of the main window, answered by the test's
// doubles (window_doubles.h).

#include "window_doubles.h"

#include "shell/composer_side.h"
#include "shell/main_window.h"
#include "shell/player_calls.h"

#include "player/stage.h"

namespace shell_test {

namespace {

// Fills in a quiet set of player and composer functions, which the shell functions at the end
// answer the main window from. Each of those functions asks doubles() again on every call, so a
// function a test assigns takes effect from the window's next call. Every member needs a function
// here, because calling an empty std::function throws std::bad_function_call. A member added to
// either struct therefore needs a line here and a forwarding function below.
Doubles default_doubles()
{
    Doubles d;
    auto& pl = d.player;
    pl.probe = [](const std::string&) { return shell::ProbeResult{}; };
    // A new player, without the silent sound the real reset plays.
    pl.reset = [] { shell::player_slot().replace(); };
    pl.run_card = [] {};
    pl.tick = [](unsigned) {};
    pl.cancel_events = [] {};
    pl.close_card_file = [] {};
    pl.delete_temp_files = [] {};
    // False goes with a target left untouched. A double that supplies a picture fills the target
    // and returns true.
    pl.compose_stage = [](platform::Surface&, bool) { return false; };
    pl.mouse = [](const platform::event::Mouse&) {};

    auto& c = d.composer;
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
    // With nothing unsaved and no placement under way, a close from the composer ends the program.
    // The close tests rely on this and change only the placement answer.
    c.unsaved = [] { return false; };
    c.save_for_exit = [] { return true; };
    c.placement_under_way = [] { return false; };
    c.close_text_editor = [] {};
    c.release_preview = [] {};
    return d;
}

} // namespace

// The set is built on the first call, so it is ready whichever source file asks first. Callers get
// the one shared object and change it in place.
Doubles& doubles()
{
    static Doubles d = default_doubles();
    return d;
}

// Assigns over the same object, so a reference from doubles() stays good, but the functions a test
// had set are destroyed with their captures. For that reason it must not be called from inside a
// double.
void reset_doubles() { doubles() = default_doubles(); }

} // namespace shell_test

namespace shell {

using shell_test::doubles;

ProbeResult probe_card(const std::string& card_path) { return doubles().player.probe(card_path); }
void reset_player() { doubles().player.reset(); }
void run_card() { doubles().player.run_card(); }
void tick_player(unsigned timer) { doubles().player.tick(timer); }
void cancel_player_events() { doubles().player.cancel_events(); }
void close_player_card_file() { doubles().player.close_card_file(); }
void delete_player_temp_files() { doubles().player.delete_temp_files(); }
bool compose_stage(platform::Surface& target, bool edit_marks) { return doubles().player.compose_stage(target, edit_marks); }
void player_mouse(const platform::event::Mouse& m) { doubles().player.mouse(m); }

// The window tests make no composer state.
void ComposerSideDeleter::operator()(ComposerSide*) const {}

bool composer_preamble(int id) { return doubles().composer.preamble(id); }
void composer_command(int id, unsigned notification) { doubles().composer.command(id, notification); }
void composer_load_playlist(const std::string& path) { doubles().composer.load_playlist(path); }
void composer_find_thumbnail() { doubles().composer.find_thumbnail(); }
void composer_enter_visual() { doubles().composer.enter_visual(); }
void composer_timer(unsigned id) { doubles().composer.timer(id); }
void composer_draw_item(platform::DrawItem& item) { doubles().composer.draw_item(item); }
void composer_measure_item(platform::MeasureItem& item) { doubles().composer.measure_item(item); }
bool composer_mouse(const platform::event::Mouse& m) { return doubles().composer.mouse(m); }
// Has no entry in ComposerDouble: the window gets value-initialised marks in every test, and
// setting a double cannot change that.
player::StageMarks composer_stage_marks() { return {}; }
bool composer_after_return() { return doubles().composer.after_return(); }
bool composer_unsaved() { return doubles().composer.unsaved(); }
bool composer_save_for_exit() { return doubles().composer.save_for_exit(); }
bool composer_placement_under_way() { return doubles().composer.placement_under_way(); }
void composer_close_text_editor() { doubles().composer.close_text_editor(); }
void composer_release_preview() { doubles().composer.release_preview(); }

} // namespace shell
