/*
 * Runs the installer's main dialog and carries out what the script interpreter asks of it:
 * drawing, copying, program groups, file types, questions and waiting. The dialog's Init message
 * opens and runs the script; when that run leaves the window open, pressing Install runs the
 * interpreter again with the folder from the field. Script commands store what they draw in
 * members and invalidate the window, and paint() draws from those members. Messages can arrive
 * while the script is still running, so stop_, running_ and closed_ keep a second start or a
 * second ending from doing harm. The endings go through finish().
 */
#include "installer/installer_window.h"

#include "installer/bmp_picture.h"
#include "installer/dialogs.h"
#include "installer/file_copy.h"
#include "installer/file_types.h"
#include "installer/program_groups.h"
#include "installer/script_paths.h"

#include "platform/console.h"
#include "platform/cursor.h"
#include "platform/draw.h"
#include "platform/file.h"
#include "platform/list_box.h"
#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/safe_open.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <algorithm>
#include <span>

namespace installer {

using platform::Rect;
using platform::Window;

platform::Font title_font()
{
    platform::Font f;
    f.height = 40;
    f.weight = platform::weight::bold;
    f.family = platform::FontFamily::roman;
    return f;
}

platform::Font status_font()
{
    platform::Font f;
    f.height = 15;
    f.weight = platform::weight::thin;
    f.family = platform::FontFamily::swiss;
    return f;
}

InstallerWindow::InstallerWindow(bool unattended) : unattended_(unattended), interpreter_(*this) {}

int InstallerWindow::run()
{
    // Must come before the dialog, because its Init message already runs the script.
    interpreter_.set_predefined(platform::windows_dir(), platform::system_dir(), platform::current_dir());
    const int result = platform::dialog_box(
        main_dialog(), [this](Window w, const platform::Message& message) { return MAINWNDPROC(w, message); });
    // window_ is set by init(), so a negative result with no window means that the dialog never
    // came up.
    if (result < 0 && !window_) {
        platform::message_box("Unable to display main dialog", "System Error", platform::box::ok);
        return 0;
    }
    return quit_code_;
}

// May be entered while a script is on the call stack, since pump() and the nested dialogs handle
// messages from inside the interpreter's calls. The handlers here must therefore cope with a
// half-finished run.
platform::Result InstallerWindow::MAINWNDPROC(Window w, const platform::Message& message)
{
    namespace event = platform::event;
    if (platform::as<event::Init>(message)) {
        init(w);
        return platform::TRUE;
    }
    if (const auto* p = platform::as<event::Paint>(message)) {
        if (p->info.surface) paint(*p->info.surface);
        return platform::TRUE;
    }
    if (const auto* colours = platform::as<event::ControlColour>(message)) {
        platform::ControlColour* c = &colours->colours;
        c->text = platform::rgb(0, 0, 0);
        if (c->kind == platform::ControlKind::edit) {
            c->background = platform::rgb(255, 255, 255);
            c->brush = platform::rgb(255, 255, 255);
        } else {
            // Controls other than edit fields take the script's background colour, so that labels
            // and buttons do not stand out as patches on it.
            c->background = background_;
            c->brush = background_;
            c->transparent = c->kind == platform::ControlKind::static_text;
        }
        return platform::TRUE;
    }
    if (const auto* t = platform::as<event::Timer>(message)) {
        if (t->id == pump_timer) {
            // The timer serves once: it is killed at its first tick, and clearing pumping_ is what
            // lets pump() return.
            platform::kill_timer(w, pump_timer);
            pumping_ = false;
        }
        return platform::TRUE;
    }
    if (const auto* command = platform::as<event::Command>(message)) {
        if (command->notification != platform::notify::clicked) return platform::FALSE;
        if (command->id == control::install) install_pressed();
        else if (command->id == control::cancel) {
            // stop_ ends a wait in pump() and is what stop_requested() is there to report. The
            // failure text is set as well, so outcome_code() gives 1 if install_pressed() is still
            // on the stack and asks for it afterwards.
            stop_ = true;
            interpreter_.set_failure("the install was cancelled");
            finish(1);
        }
        return platform::TRUE;
    }
    if (const auto* sys = platform::as<event::SysCommand>(message)) {
        if (sys->id == platform::syscmd::close) {
            // The close box: the window goes, and a running script stops at its next line.
            stop_ = true;
            interpreter_.set_failure("the window was closed before the install ended");
            finish(1);
            return platform::TRUE;
        }
        return platform::FALSE;
    }
    return platform::FALSE;
}

void InstallerWindow::init(Window w)
{
    window_ = w;
    // Read before the script runs, because the bar's rectangles are computed from these units.
    base_units_ = platform::dialog_base_units(w);
    platform::set_control_font(platform::dialog_item(w, control::status), status_font(), false);
    if (!interpreter_.open_script(platform::resolve_path("install.dat"))) {
        platform::message_box("INSTALL.DAT not found", "ERROR", platform::box::ok);
        // Nothing was installed: a caller must not read this as a script
        // that ended by itself (0) or an install (1).
        finish(missing_script_code);
        return;
    }
    // A result of 1 ends the program at once, without waiting for Install. With another result the
    // window stays up for the user, unless a message handled during the run has already closed it.
    if (interpreter_.run_script() == 1) {
        finish(outcome_code());
        return;
    }
    if (closed_) return;
    platform::set_cursor(platform::Cursor::wait);
    platform::show_window(w, platform::Show::normal);
}

void InstallerWindow::install_pressed()
{
    // running_ is not reset, so the script is started from the button once at most. Without this
    // test, a second click handled by pump() would start the interpreter inside its own run.
    if (running_ || closed_) return;
    running_ = true;
    std::string text = platform::item_text(window_, control::field);
    if (text.size() > max_target_dir_chars) text.resize(max_target_dir_chars);
    // The field has to reach the interpreter before the run, which goes on with the folder the
    // user left in it.
    interpreter_.accept_field(text);
    interpreter_.run_script();
    // Does nothing when Cancel or the close box ended the dialog during the run; their quit code
    // stands.
    finish(outcome_code());
}

// The failure text is the only record of success: empty gives 0, anything else gives 1.
int InstallerWindow::outcome_code() const { return interpreter_.failure().empty() ? 0 : 1; }

void InstallerWindow::finish(int quit_code)
{
    // The first call wins. Cancel during a run calls this, and install_pressed() calls it again
    // once the script returns; the second call must not close the script or end the dialog again.
    if (closed_) return;
    closed_ = true;
    interpreter_.close_script();
    quit_code_ = quit_code;
    platform::set_cursor(platform::Cursor::arrow);
    platform::end_dialog(window_, quit_code);
}

// ---- Painting -------------------------------------------------------------

void InstallerWindow::paint(platform::Surface& surface)
{
    // Painted from back to front: the picture, the titles over it, then the bar.
    if (picture_)
        platform::copy(surface, picture_at_, *picture_, Rect::of(0, 0, picture_->width(), picture_->height()));
    for (const Title& t : titles_)
        if (!t.text.empty()) platform::draw_text(surface, title_font(), t.x, t.y, t.text, title_colour_);
    if (!bar_visible_) return;
    // The empty frame is drawn once after show_bar(). While nothing has been copied
    // draw_progress() draws nothing, so this is what makes the bar appear at 0 KB.
    if (frame_once_) {
        draw_frame(surface);
        frame_once_ = false;
    }
    draw_progress(surface);
}

Rect InstallerWindow::bar_frame() const
{
    // The figures are pixels for base units of 8 by 16 and scale with the dialog's font. Units of
    // 10 by 20 give a left edge of 62 * 10 / 8 = 77 and a right edge of 364 * 10 / 8 = 455.
    const int bx = base_units_.width;
    const int by = base_units_.height;
    return Rect{bx * 62 / 8, by * 277 / 16, bx * 364 / 8, by * 300 / 16};
}

Rect InstallerWindow::bar_fill() const
{
    // The fill shares three edges with the frame and only its right edge moves. That edge runs
    // from 67 at 0 KB to 297 + 67 = 364, the frame's own right edge, when all is copied. With 500
    // of 1000 KB it is 148 + 67 = 215. bar_total_ must not be 0 here, which show_bar() sees to.
    const Rect frame = bar_frame();
    // 32-bit arithmetic in the original; wider here so a long install cannot wrap.
    const std::uint64_t units = static_cast<std::uint64_t>(installed_kb_) * 297 / bar_total_ + 67;
    const std::uint64_t right = units * static_cast<std::uint64_t>(base_units_.width) / 8;
    // More kilobytes than the announced total push the edge past the frame; the cap keeps the
    // value within an int.
    return Rect{frame.left, frame.top, static_cast<int>(std::min<std::uint64_t>(right, 1u << 20)), frame.bottom};
}

namespace {

// A rectangle as the old drawing call made it: filled, with a one-pixel black outline.
void draw_rectangle(platform::Surface& surface, Rect r, platform::Colour fill)
{
    // The fill comes first, or it would cover the outline.
    platform::fill_rect(surface, r, fill);
    platform::frame_rect(surface, r, platform::rgb(0, 0, 0));
}

} // namespace

void InstallerWindow::draw_frame(platform::Surface& surface) const
{
    draw_rectangle(surface, bar_frame(), platform::rgb(255, 255, 255));
}

void InstallerWindow::draw_progress(platform::Surface& surface) const
{
    if (installed_kb_ == 0) return;
    // The frame is drawn anew under the fill, which wipes the fill of the step before.
    draw_frame(surface);
    draw_rectangle(surface, bar_fill(), bar_colour_);
}

void InstallerWindow::redraw_bar()
{
    if (!window_) return;
    const Rect frame = bar_frame();
    const Rect client = platform::client_rect(window_);
    // The area reaches to the window's right side and not just to the frame's, because a fill
    // beyond the announced total sticks out of the frame.
    platform::invalidate_rect(window_, Rect{frame.left, frame.top, std::max(client.right, frame.right), frame.bottom},
                              false);
    platform::update_window(window_);
}

// ---- What the script does to the window -------------------------------------

void InstallerWindow::set_background(platform::Colour colour)
{
    background_ = colour;
    repaint();
}

void InstallerWindow::set_title_colour(platform::Colour colour)
{
    title_colour_ = colour;
    repaint();
}

void InstallerWindow::set_title(int which, std::string_view text, int x, int y)
{
    // Any number other than 2 sets the first title, so the index stays inside the array.
    titles_[which == 2 ? 1 : 0] = Title{std::string(text), x, y};
    repaint();
}

void InstallerWindow::place_window(int n, int width, int height)
{
    // n serves as both the left and the top position.
    platform::move_window(window_, Rect::of(n, n, width, height), true);
}

void InstallerWindow::put_field(std::string_view value, std::string_view label)
{
    platform::set_item_text(window_, control::field, value);
    platform::set_item_text(window_, control::field_label, label);
}

bool InstallerWindow::show_picture(std::string_view script_path, int x, int y)
{
    // The member is replaced only after the file has been read and decoded, so a failed load
    // leaves the earlier picture on show.
    const auto data = platform::read_whole_file(host_path(script_path));
    if (!data) return false;
    auto picture = decode_bmp(std::span(reinterpret_cast<const std::uint8_t*>(data->data()), data->size()));
    if (!picture) return false;
    picture_ = std::move(*picture);
    picture_at_ = platform::Point{x, y};
    // Before the window is shown the picture is only stored; a later paint draws it.
    if (interpreter_.window_shown()) repaint();
    return true;
}

void InstallerWindow::repaint()
{
    // Script commands may ask for a repaint before init() has stored the window, and then there is
    // nothing to draw on.
    if (!window_) return;
    platform::invalidate(window_, true);
    platform::update_window(window_);
}

void InstallerWindow::hide_controls()
{
    for (int id : {control::field, control::field_label, control::install, control::cancel, control::status,
                   control::outside})
        platform::show_window(platform::dialog_item(window_, id), platform::Show::hide);
    // The bar is painted and is no control, so it goes by this flag and the repaint, not by
    // show_window().
    bar_visible_ = false;
    repaint();
}

void InstallerWindow::show_bar(std::uint32_t total_kb, platform::Colour colour)
{
    // A script may announce 0 KB; 1 stands in because bar_fill() divides by this value.
    bar_total_ = total_kb == 0 ? 1 : total_kb;
    bar_colour_ = colour;
    bar_visible_ = true;
    frame_once_ = true;
    redraw_bar();
}

void InstallerWindow::progress(std::uint32_t installed_kb)
{
    // Stored even while no bar is visible, so a bar shown later starts from the amount already
    // copied.
    installed_kb_ = installed_kb;
    if (bar_visible_) redraw_bar();
}

void InstallerWindow::set_status(std::string_view text)
{
    platform::set_item_text(window_, control::status, text);
    if (echo_status_) platform::write_stdout(std::string(text) + "\n");
}

// ---- Files, groups, types -------------------------------------------------

std::optional<std::uint64_t> InstallerWindow::copy_file(std::string_view target, std::string_view source)
{
    // The namespace must be written out: the plain name would find this member and not the
    // function that copies. The status texts it reports on the way go to set_status().
    return installer::copy_file(target, source, [this](std::string_view status) { set_status(status); });
}

bool InstallerWindow::add_program_item(const GroupChoice& choice, std::string_view command_line,
                                       std::string_view caption, std::string_view icon_path)
{
    // Without the qualifier this would call itself without end, as the member takes the same
    // arguments; register_file_type() below has the same need.
    return installer::add_program_item(choice, command_line, caption, icon_path);
}

std::string InstallerWindow::register_file_type(std::string_view type, std::string_view description,
                                                std::string_view program_path, std::string_view arguments)
{
    return installer::register_file_type(type, description, program_path, arguments);
}

bool InstallerWindow::shell_open(std::string_view file, std::string_view, std::string_view directory)
{
    // The file is opened with the desktop's application for it, and only a
    // sound, film or picture: an install script is outside input, and the
    // application for a script, a launcher or a document may run code. It is
    // never started as a program, and the parameters have nowhere to go.
    std::string path(file);
    // A name with a drive letter or a leading separator is used as it is; any other is taken
    // relative to the script's directory.
    if (!(path.size() >= 2 && path[1] == ':') && !(!path.empty() && is_separator(path.front())))
        path = join_path(directory, path);
    // The same converted path is tested and then opened, so the rule judges exactly the file that
    // the desktop receives.
    const std::string host = host_path(path);
    if (!platform::is_safe_to_open(host)) return false;
    platform::shell_open(host);
    return true;
}

std::string InstallerWindow::media_command(std::string_view command)
{
    return platform::media_command(command, 15).text;
}

// ---- The message pump and the dialogs ---------------------------------------

void InstallerWindow::pump(unsigned milliseconds)
{
    // Without a window there is nothing to hang a timer on, and a wait of 0 needs none: the
    // messages are pumped once and the script goes on.
    if (!window_ || milliseconds == 0) {
        platform::pump_messages();
        return;
    }
    // Set before the timer starts, since the Timer handler clears it to end the wait.
    pumping_ = true;
    platform::set_timer(window_, pump_timer, milliseconds);
    // Ends when the timer has fired or the user has stopped the install. The sum is made in 64
    // bits so that a very long wait cannot wrap round to a short one.
    platform::run_until(window_, [this] { return !pumping_ || stop_; }, std::uint64_t{milliseconds} + 60000);
    // After a stop the timer may still be running, and its late tick would cut the next wait
    // short.
    platform::kill_timer(window_, pump_timer);
    pumping_ = false;
}

bool InstallerWindow::ask_input(std::string_view caption, std::string_view prompt, std::string& buffer)
{
    // Nobody can answer a question asked again unchanged (a disk that is
    // still not there): unattended, the second time is Cancel.
    const std::string question = std::string(caption) + '\n' + std::string(prompt) + '\n' + buffer;
    if (unattended_ && question == last_question_) return false;
    last_question_ = question;

    // Edits go into a copy, so Cancel leaves the caller's buffer untouched.
    std::string answer = buffer;
    const int result = platform::dialog_box(
        input_dialog(std::string(caption)),
        [&](Window d, const platform::Message& m) -> platform::Result {
            if (platform::as<platform::event::Init>(m)) {
                platform::set_item_text(d, control::input_prompt, prompt);
                platform::set_item_text(d, control::input_edit, buffer);
                return platform::TRUE;
            }
            const auto* command = platform::as<platform::event::Command>(m);
            if (command && (command->id == platform::id::ok || command->id == platform::id::cancel)) {
                // The text is read before end_dialog(), while the edit control still exists.
                if (command->id == platform::id::ok) answer = platform::item_text(d, control::input_edit);
                platform::end_dialog(d, command->id);
                return platform::TRUE;
            }
            const auto* sys = platform::as<platform::event::SysCommand>(m);
            if (sys && sys->id == platform::syscmd::close) {
                platform::end_dialog(d, platform::id::cancel);
                return platform::TRUE;
            }
            return platform::FALSE;
        },
        window_);
    // The close box and a dialog that could not be made count as Cancel too.
    if (result != platform::id::ok) return false;
    if (answer.size() > max_input_chars) answer.resize(max_input_chars);
    buffer = answer;
    return true;
}

void InstallerWindow::choose_group(std::string_view proposed, GroupChoice& choice)
{
    // The proposed name stands unless OK replaces it, so the choice holds a name even after
    // Cancel.
    choice.name = std::string(proposed);
    const int result = platform::dialog_box(
        group_dialog(),
        [&](Window d, const platform::Message& m) -> platform::Result {
            const Window list = platform::dialog_item(d, control::group_list);
            const auto* command = platform::as<platform::event::Command>(m);
            const auto* sys = platform::as<platform::event::SysCommand>(m);
            if (platform::as<platform::event::Init>(m)) {
                for (const auto& name : list_groups()) platform::list_add(list, name);
                platform::set_item_text(d, control::group_name, proposed);
                return platform::TRUE;
            }
            if (command && command->id == control::group_list) {
                // Picking a group in the list copies its name into the edit field. OK reads only
                // that field, so a picked and a typed name take the same path.
                if (command->notification == platform::notify::selection_change)
                    platform::set_item_text(d, control::group_name,
                                            platform::list_text(list, platform::list_selection(list)));
                return platform::TRUE;
            }
            if (command && command->id == platform::id::ok) {
                // Set even when the name turns out empty; the dialog then stays open, and a later
                // Cancel sets it back to false.
                choice.item_enabled = true;
                std::string name = platform::item_text(d, control::group_name);
                if (name.size() > max_group_name_chars) name.resize(max_group_name_chars);
                if (name.empty()) {
                    platform::message_box("Select a Group Name!", "INSTALL", platform::box::ok);
                    // Returns without end_dialog(), so the user can enter a name and press OK
                    // again.
                    return platform::TRUE;
                }
                choice.name = name;
                // -1 stands for a name that is not in the list, and the loop below replaces it
                // with the position of the first match.
                choice.index = -1;
                // Folds only A to Z, so "Games" finds "GAMES" while accented letters must match
                // exactly. choice.name keeps the spelling in the field, not the one in the list.
                const auto lower = [](std::string s) {
                    for (char& c : s)
                        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                    return s;
                };
                for (int i = 0; i < platform::list_count(list); ++i)
                    if (lower(platform::list_text(list, i)) == lower(name)) {
                        choice.index = i;
                        break;
                    }
                platform::end_dialog(d, 1);
                return platform::TRUE;
            }
            if ((command && command->id == platform::id::cancel) || (sys && sys->id == platform::syscmd::close)) {
                // Only the program items are switched off by Cancel; the dialog's result of 0 is
                // not negative, so the test after the dialog leaves this as it is.
                choice.item_enabled = false;
                platform::end_dialog(d, 0);
                return platform::TRUE;
            }
            return platform::FALSE;
        },
        window_);
    // A dialog that could not be made at all still lets the items be tried.
    if (result < 0) choice.item_enabled = true;
}

} // namespace installer
