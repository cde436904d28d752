// The headless platform: the shared window state with a virtual clock and
// scripted dialogs. Nothing is shown; everything happens when time is run.
#include "platform/headless.h"

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/memory_reuse.h"
#include "platform/process.h"
#include "platform/termination.h"
#include "platform/ui_model.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace platform {

using namespace detail;

namespace {

constexpr std::uint64_t modal_limit_ms = 3600 * 1000;   // a modal dialog left alone this long is closed

// The dialog and id together name a timer; arm_timer drops an earlier entry for the same pair, so
// at most one exists. `due` is an absolute moment on the virtual clock, and `order` decides
// between timers due at the same moment.
struct Timer {
    Window dialog;
    unsigned id = 0;
    unsigned period = 0;
    std::uint64_t due = 0;
    std::uint64_t order = 0;
};

// Holds the virtual clock, the armed timers and the dialog scripts. No real time passes here:
// `now` moves only when a timer fires or when one of the run functions fills up the rest of its
// span.
class HeadlessBackend final : public Backend {
public:
    std::uint64_t now = 0;
    // Hundredths of a second since midnight at virtual time 0, not at `now`; the clock source adds
    // the time run since.
    std::uint32_t time_of_day = 0;
    Size screen{1024, 768};
    Point mouse;
    std::vector<Timer> timers;
    std::uint64_t next_order = 0;
    std::map<std::string, std::deque<Headless::DialogScript>> scripts;
    std::vector<std::string> asked;

    void arm_timer(Window dialog, unsigned id, unsigned ms) override
    {
        // Arming again restarts the timer instead of adding a second one. Armed at 1000 for 250
        // ms, it is due at 1250, behind timers armed earlier for that same moment.
        disarm_timer(dialog, id);
        timers.push_back(Timer{dialog, id, ms, now + ms, next_order++});
    }

    bool disarm_timer(Window dialog, unsigned id) override
    {
        const auto before = timers.size();
        std::erase_if(timers, [&](const Timer& t) { return t.dialog == dialog && t.id == id; });
        return timers.size() != before;
    }

    bool timer_armed(Window dialog, unsigned id) const override
    {
        return std::any_of(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.dialog == dialog && t.id == id; });
    }

    void disarm_all(Window dialog) override
    {
        std::erase_if(timers, [&](const Timer& t) { return t.dialog == dialog; });
    }

    // The timer due first (by due time, then by the order it was armed).
    const Timer* next_timer() const
    {
        // The result points into `timers`, so it holds only until a timer is armed or disarmed.
        const Timer* best = nullptr;
        for (const auto& t : timers)
            if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
        return best;
    }

    // Fires the next timer if it is due by `limit`; false when none is.
    bool fire_next(std::uint64_t limit)
    {
        // A termination signal closes the windows before time goes on.
        if (take_termination_request()) {
            close_windows_for_termination();
            paint_all();
        }
        const Timer* t = next_timer();
        if (!t || t->due > limit) return false;
        // Copied out because the handler may arm or disarm timers, which can move the vector's
        // elements under `t`.
        const Window dialog = t->dialog;
        const unsigned id = t->id;
        // A timer can be overdue when a handler has run time itself, as a nested run_modal does;
        // the clock then stays where it is and does not go back.
        if (t->due > now) now = t->due;
        // Re-armed before the message, so a handler that kills it wins.
        for (auto& live : timers)
            if (live.dialog == dialog && live.id == id) {
                // Counted from `now`, so a late timer does not fire in a burst to catch up: period
                // 50, due at 100 but fired at 300, is next due at 350. The minimum of 1 keeps a
                // zero period from being due at the same moment for ever, which would keep run_for
                // from ending.
                live.due = now + std::max(live.period, 1u);
                live.order = next_order++;
            }
        fire_timer(dialog, id);
        paint_all();
        return true;
    }

    void run_for(std::uint64_t ms)
    {
        // With a 100 ms timer armed at 0, run_for(250) fires it at 100 and 200, leaves it due at
        // 300 and ends with the clock at 250.
        const std::uint64_t target = now + ms;
        paint_all();
        while (fire_next(target)) {}
        if (now < target) now = target;
        paint_all();
    }

    int run_modal(Window dialog) override
    {
        Dialog* d = find_dialog(dialog);
        if (!d) return -1;
        // Copied before paint_all, since a handler run from there could destroy the dialog.
        const std::string name = d->name;
        asked.push_back(name);
        paint_all();
        if (auto it = scripts.find(name); it != scripts.end() && !it->second.empty()) {
            // A copy, so the script outlives the pop and may itself add or clear scripts. With A
            // and B queued, the first dialog runs A, and the second and later ones run B.
            Headless::DialogScript script = it->second.front();
            if (it->second.size() > 1) it->second.pop_front();
            script(dialog);
            paint_all();
        }
        // The hour starts after the script has run, and is not renewed by the closing attempts
        // below.
        const std::uint64_t limit = now + modal_limit_ms;
        int attempts = 0;
        // Looked up anew on each pass, because any message may have destroyed the dialog.
        while ((d = find_dialog(dialog)) && !d->ended) {
            if (fire_next(limit)) continue;
            // Nothing left to happen: close it as the user would, then cancel, then end it.
            if (attempts == 0) send_sys_command(dialog, syscmd::close);
            else if (attempts == 1) deliver(dialog, event::Command{id::cancel, notify::clicked});
            else end_dialog(dialog, -1);
            // Never reset: if the close request only arms a timer, that timer runs first and the
            // next attempt is the cancel command.
            ++attempts;
            paint_all();
        }
        // A dialog destroyed while it ran gives -1, like one that was never found.
        d = find_dialog(dialog);
        return d ? d->result : -1;
    }

    void run_until(Window w, const std::function<bool()>& done, std::uint64_t limit_ms) override
    {
        const std::uint64_t limit = now + limit_ms;
        paint_all();
        // `done` is asked before each timer, so a condition that already holds costs no virtual
        // time.
        while (!done() && is_window(w) && fire_next(limit)) {}
        // Waited in vain with timers still armed: the time passed all the same.
        if (!done() && is_window(w) && !timers.empty() && now < limit) now = limit;
        paint_all();
    }

    // Paints only; timers do not fire and the clock stands still.
    void pump() override { paint_all(); }

    Size screen_size() const override { return screen; }

    Margins frame_margins(const Dialog& d) const override
    {
        // A modal frame with a caption gives 4, 22, 4, 4; a plain dialog gives 1 on every side.
        const int border = (d.style & (style::sizing_border | style::modal_frame)) ? 4 : 1;
        const int caption = (d.style & style::caption) ? 18 : 0;
        return Margins{border, border + caption, border, border};
    }

    int menu_bar_height(const Dialog& d) const override { return d.menu ? 18 : 0; }

    Point cursor_position() const override { return mouse; }
};

// Null until start_headless sets it, and not reset afterwards. The Headless methods reach their
// state through it, so start_headless must come first.
HeadlessBackend* active = nullptr;

HeadlessBackend& backend() { return *active; }

void send_mouse(Window dialog, unsigned message, Point p, unsigned flags)
{
    // Stored in screen coordinates before the message goes out, so a handler that asks for the
    // cursor sees this point.
    backend().mouse = client_to_screen(dialog, p);
    user_mouse(dialog, message, p, flags);
}

} // namespace

std::uint64_t Headless::now() const { return backend().now; }
void Headless::set_time_of_day(std::uint32_t hundredths)
{
    // Kept as the time of day at virtual time 0, so the clock reads `hundredths` now.
    const std::uint64_t day = 8640000u;
    // Adding a whole day keeps the unsigned subtraction from going below zero. At now = 5000 ms,
    // setting 100 stores 8639600, and the clock reads (8639600 + 500) % 8640000 = 100.
    backend().time_of_day = static_cast<std::uint32_t>((hundredths % day + day - (backend().now / 10) % day) % day);
}
void Headless::run_for(std::uint64_t milliseconds) { backend().run_for(milliseconds); }

std::uint64_t Headless::run_until_idle(std::uint64_t limit)
{
    HeadlessBackend& b = backend();
    const std::uint64_t start = b.now;
    paint_all();
    while (b.fire_next(start + limit)) {}
    // Reached with timers still armed when the next one is due past the limit; the full span then
    // counts as run. If the last timer was disarmed 300 ms in, the result is 300.
    if (!b.timers.empty() && b.now < start + limit) b.now = start + limit;
    paint_all();
    return b.now - start;
}

void Headless::deliver_paints() { paint_all(); }

void Headless::script_dialog(std::string_view name, DialogScript script)
{
    backend().scripts[std::string(name)].push_back(std::move(script));
}

void Headless::clear_dialog_scripts(std::string_view name) { backend().scripts.erase(std::string(name)); }

const std::vector<std::string>& Headless::dialogs_asked() const { return backend().asked; }

void Headless::mouse_down(Window dialog, Point p, unsigned flags) { send_mouse(dialog, msg::left_button_down, p, flags); }
void Headless::mouse_move(Window dialog, Point p, unsigned flags) { send_mouse(dialog, msg::mouse_move, p, flags); }
void Headless::mouse_up(Window dialog, Point p, unsigned flags) { send_mouse(dialog, msg::left_button_up, p, flags); }

void Headless::click(Window dialog, Point p)
{
    mouse_down(dialog, p, mouse_flag::left);
    // No flags, because the left button is no longer held when it comes up.
    mouse_up(dialog, p, 0);
}

void Headless::key(Window dialog, unsigned key_code)
{
    user_key(dialog, key_code, true);
    user_key(dialog, key_code, false);
}

void Headless::type(Window dialog, std::string_view text) { user_characters(dialog, text); }

bool Headless::choose_menu(Window dialog, int id) { return user_choose_menu(dialog, id); }

bool Headless::press_shortcut(Window dialog, std::string_view shortcut) { return user_shortcut(dialog, shortcut); }

bool Headless::choose_system_menu(Window dialog, unsigned id) { return user_choose_system_menu(dialog, id); }

bool Headless::pick_list_item(Window list, int index, bool double_click)
{
    if (!user_select_item(list, index)) return false;
    // Sent after the selection has changed; the return value tells only whether the item could be
    // selected.
    if (double_click) user_double_click_item(list);
    return true;
}

bool Headless::enter_text(Window edit, std::string_view text) { return user_edit_text(edit, text); }

bool Headless::press_button(Window button) { return user_press_button(button); }

void Headless::set_screen_size(Size s) { backend().screen = s; }

Headless& start_headless()
{
    static Headless facade;
    // A second call leaves here, before anything is installed again.
    if (active) return facade;
    static HeadlessBackend instance;
    active = &instance;
    set_backend(active);
    reuse_freed_picture_memory();
    catch_termination_signals();
    set_clock_source(ClockSource{
        [] { return static_cast<std::uint32_t>((active->time_of_day + active->now / 10) % 8640000u); },
        [] { return active->now; }});
    // A headless run is heard by nobody: its sounds go to SDL's silent
    // driver (unless SDL_AUDIODRIVER names one), and it starts no desktop
    // application for a file.
    prefer_silent_audio();
    install_sdl_media();
    set_shell_open_handler([](std::string_view) { return false; });
    return facade;
}

Headless* headless()
{
    static Headless facade;
    // Null too when another backend has since been set. This facade is a different object from
    // start_headless's, but neither has data of its own, so they are interchangeable.
    return active && ui().backend == active ? &facade : nullptr;
}

} // namespace platform
