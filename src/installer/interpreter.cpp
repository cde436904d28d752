/*
 * Runs an install script line by line against an InstallHost, which owns the window and carries
 * out what the script asks of it. run_script() reads a line into five tokens and passes it to
 * run(), whose Next result says whether to go on, end, or stop at POP. Commands hand results to
 * later ones through members: MSG, TST and CMP leave a number in condition_ for IF, GRP fills
 * group_ for ITM, and target_dir_ completes relative paths. The script is opened and the
 * predefined variables are set first; after POP, accept_field() comes before the second
 * run_script(). An ended script returns 1 whether it went well or not, so failure() is what tells
 * the two apart.
 */
#include "installer/interpreter.h"

#include "installer/file_types.h"
#include "installer/script_paths.h"

#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/profile.h"

#include <algorithm>
#include <string>

namespace installer {

namespace {

// The cast to unsigned makes negative input well defined: 300 becomes 44 and -1 becomes 255.
platform::Colour colour_of(std::int32_t r, std::int32_t g, std::int32_t b)
{
    // Each component modulo 256, as a byte takes it.
    return platform::rgb(static_cast<unsigned>(r) & 0xFFu, static_cast<unsigned>(g) & 0xFFu,
                         static_cast<unsigned>(b) & 0xFFu);
}

// Positions as the window took them, 16-bit numbers, so a script's huge
// value cannot overflow the window's arithmetic; and a window no larger than
// 4096 pixels each way, whose picture in memory stays reasonable.
int coordinate(std::int32_t n) { return std::clamp<std::int32_t>(n, -32768, 32767); }
// A negative size becomes 0, so the host never gets one.
int extent(std::int32_t n) { return std::clamp<std::int32_t>(n, 0, 4096); }

std::string cut(std::string text, std::size_t max_chars)
{
    if (text.size() > max_chars) text.resize(max_chars);
    return text;
}

// Ignores case for ASCII letters only; other bytes must match exactly. The sizes are compared
// first because std::equal is given no end for b.
bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
               return up(x) == up(y);
           });
}

} // namespace

// Takes the longest numeric start of the text: " -12abc" gives -12, "abc" gives 0.
std::int32_t read_number(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // At most one sign is taken, so "+-5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t n = 0;
    // Holding n at 0x7FFFFFFF after each digit keeps the next multiplication well inside 64 bits,
    // however many digits follow. The result also fits 32 bits with either sign; the lowest
    // possible is -2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<std::int64_t>(n * 10 + (text[i] - '0'), 0x7FFFFFFF);
    return static_cast<std::int32_t>(negative ? -n : n);
}

// Only a reference is kept, so the host must outlive the interpreter.
Interpreter::Interpreter(InstallHost& host) : host_(host) {}

// ERR starts as "1" and REG appends its notes to that text, so this must run before the script
// does, or earlier notes would be lost.
void Interpreter::set_predefined(std::string_view windows_dir, std::string_view system_dir, std::string_view work_dir)
{
    vars_.set_var("WINDIR", windows_dir);
    vars_.set_var("SYSDIR", system_dir);
    vars_.set_var("WORKDIR", work_dir);
    vars_.set_var("ERR", "1");
    vars_.set_var("ERRTXT", "");
    vars_.set_var("TOTAL_KB", "0");
}

// Each step depends on what PUT did before: the variable is set only if PUT named one, and the
// folder is confirmed only if a field was shown. Clearing target_dir_ keeps a folder chosen before
// POP from completing relative paths in the lines after it.
void Interpreter::accept_field(std::string_view field_text)
{
    const std::string field = cut(std::string(field_text), max_target_dir_chars);
    if (has_answer_var_) vars_.set_var(answer_var_, field);
    if (field_shown_) folder_.confirm(field);
    target_dir_.clear();
}

// Returns false when no line can be read. All five tokens are assigned every time, so a Line
// reused by the caller's loop keeps nothing from the line before.
bool Interpreter::read_tokens(Line& line)
{
    std::string text;
    if (!script_.read_line(text)) return false;
    tokenizer_.start(text);
    line.command = tokenizer_.next_token();
    line.a1 = tokenizer_.next_token();
    line.a2 = tokenizer_.next_token();
    line.a3 = tokenizer_.next_token();
    line.a4 = tokenizer_.next_token();
    return true;
}

// Returns 0 only for POP. The script stays open at the line after it, so the next call carries on
// from there.
int Interpreter::run_script()
{
    Line line;
    for (;;) {
        // Messages are processed before each line, so a Cancel or a closed window is noticed
        // before the next command starts.
        host_.pump(0);
        if (host_.stop_requested()) {
            set_failure("the install was cancelled");
            return 1;
        }
        platform::set_cursor(platform::Cursor::wait);
        // Running out of lines ends the script like BYE does, without recording a failure.
        if (!read_tokens(line)) return 1;
        if (line.command.empty() || line.command.front() == ';') continue;
        switch (run(line)) {
        case Next::go_on: break;
        case Next::end: return 1;
        case Next::pop: return 0;
        }
    }
}

// Reads on without running anything until an EIF whose label has the same value. IF lines on the
// way are not looked at, so a nested block needs a label of its own: with the same label, its EIF
// would end the outer skip. Reaching the end of the script here is an error, unlike in
// run_script().
Interpreter::Next Interpreter::skip_block(std::string_view label)
{
    Line line;
    while (read_tokens(line))
        if (line.command == "EIF" && value(line.a1) == label) return Next::go_on;
    platform::message_box("Unmatched IF in Install Script", label, platform::box::ok | platform::box::icon_exclamation);
    set_failure("the IF block " + std::string(label) + " has no EIF");
    return Next::end;
}

Interpreter::Next Interpreter::run(const Line& l)
{
    const std::string& c = l.command;
    // The name a command assigns to: its first argument without the "%".
    const std::string name = l.a1.empty() ? std::string() : l.a1.substr(1);

    // Colour components are read from the token as written, whereas positions and sizes go through
    // value() first.
    if (c == "BGR") host_.set_background(colour_of(read_number(l.a1), read_number(l.a2), read_number(l.a3)));
    else if (c == "TXT") host_.set_title_colour(colour_of(read_number(l.a1), read_number(l.a2), read_number(l.a3)));
    else if (c == "TIT") host_.set_title(1, cut(value(l.a1), 49), coordinate(number(l.a2)), coordinate(number(l.a3)));
    else if (c == "TI2") host_.set_title(2, cut(value(l.a1), 49), coordinate(number(l.a2)), coordinate(number(l.a3)));
    else if (c == "SIZ") host_.place_window(coordinate(number(l.a1)), extent(number(l.a2)), extent(number(l.a3)));
    else if (c == "PUT") {
        host_.put_field(cut(value(l.a1), max_target_dir_chars), value(l.a2));
        field_shown_ = true;
        // Only a first argument starting with "%" names a variable for accept_field() to fill. A
        // later PUT with a plain text clears the earlier name.
        has_answer_var_ = !l.a1.empty() && l.a1.front() == '%';
        answer_var_ = has_answer_var_ ? name : std::string();
    } else if (c == "BMP") {
        if (!host_.show_picture(value(l.a1), coordinate(number(l.a2)), coordinate(number(l.a3)))) {
            set_failure("the picture " + value(l.a1) + " could not be loaded");
            return Next::end;
        }
    } else if (c == "CLR") host_.repaint();
    else if (c == "HID") host_.hide_controls();
    else if (c == "POP") {
        // Next::pop makes run_script() return 0, which leaves the script waiting for the user.
        window_shown_ = true;
        host_.pop();
        return Next::pop;
    } else if (c == "BYE") {
        host_.release_bar();
        return Next::end;
    } else if (c == "MSG") return msg(l);
    else if (c == "SET") vars_.set_var(name, value(l.a2) + value(l.a3) + value(l.a4));
    else if (c == "BAR") {
        // A total of 0 would divide by zero where the bar is drawn: it counts as 1.
        const std::int32_t total = read_number(l.a1);
        bar_total_ = total > 0 ? static_cast<std::uint32_t>(total) : 1u;
        host_.show_bar(bar_total_, colour_of(read_number(l.a2), read_number(l.a3), read_number(l.a4)));
    } else if (c == "TKB") host_.set_status(std::to_string(installed_kb_) + " KB files installed");
    else if (c == "DIR") return dir(l);
    else if (c == "UP1") {
        // Drops the last path component: "/usr/lib" becomes "/usr". The search stops before index
        // 0, so "/usr" finds no separator and becomes empty, not "/".
        const std::string v = vars_.get_var(name);
        std::size_t cut_at = std::string::npos;
        for (std::size_t i = v.size(); i-- > 1;)
            if (is_separator(v[i])) { cut_at = i; break; }
        vars_.set_var(name, cut_at == std::string::npos ? std::string() : v.substr(0, cut_at));
    } else if (c == "GET") return get(l);
    else if (c == "RIN" || c == "WIN") {
        const auto ini = ini_path(value(l.a2));
        // The file is checked before either command touches a variable or a setting, and a refused
        // name ends the script.
        if (!ini) return refuse(c, "\"" + value(l.a2) + "\": install scripts read and write only the settings file WIN.INI");
        if (c == "RIN") {
            vars_.set_var(name, "");
            // The empty default means a setting that is not there leaves the variable empty, not
            // with its former value.
            vars_.set_var(name, platform::get_private_profile_string(*ini, value(l.a3), value(l.a4), "", max_input_chars));
        } else if (!platform::write_private_profile_string(*ini, value(l.a3), value(l.a4), value(l.a1))) {
            // A failed write is recorded but the script goes on, so the remaining lines still run.
            set_failure("the setting " + value(l.a4) + " could not be written");
        }
    } else if (c == "TST") {
        // A name with a drive letter or a leading "/" is used as it is; any other is looked for in
        // the target directory. The condition becomes 1 when the file opens for reading and 2 when
        // it does not, so "IF 2" guards a block for a missing file.
        std::string file = value(l.a1);
        if (!(file.size() >= 2 && file[1] == ':') && !(!file.empty() && file.front() == '/'))
            file = join_path(target_dir_, file);
        condition_ = platform::File::open_read(host_path(file)).is_open() ? 1 : 2;
    } else if (c == "CMP") condition_ = value(l.a1) == value(l.a2) ? 1 : 2;
    else if (c == "IF") {
        // The block runs when the number equals the last condition. Nothing needs to be remembered
        // for its end: an EIF reached by running does nothing.
        if (static_cast<std::uint16_t>(number(l.a1)) != condition_) return skip_block(value(l.a2));
    } else if (c == "EIF") {
    } else if (c == "TDT") return tdt(l);
    else if (c == "CPY") return cpy(value(l.a1), value(l.a2));
    else if (c == "REG") {
        const std::string program = join_path(target_dir_, value(l.a3));
        if (const auto taken = existing_type_of(value(l.a1), program)) {
            // Files of that name are another kind of file on this system:
            // they stay with the application that opens them. The rest of
            // the install goes on.
            platform::message_box("Files named *" + value(l.a1) + " are " + *taken +
                                      " on this system; they stay with the application that opens them.",
                                  "REG", platform::box::ok | platform::box::icon_information);
            // Notes are added to the text already there: the initial "1" becomes "1file type taken
            // 1; ". No failure is set, so a type left alone does not make the install fail.
            vars_.set_var("ERR", vars_.get_var("ERR") + "file type taken 1; ");
            return Next::go_on;
        }
        const std::string notes = host_.register_file_type(value(l.a1), value(l.a2),
                                                           program, value(l.a4));
        // Empty notes mean success. Otherwise they go both to ERR, where the script can read them,
        // and to the failure text.
        if (!notes.empty()) {
            vars_.set_var("ERR", vars_.get_var("ERR") + notes);
            set_failure("the file type " + value(l.a1) + " was not registered (" + notes + ")");
        }
    } else if (c == "GRP") {
        // The choice stays in group_ for every ITM that follows, until another GRP replaces it.
        host_.choose_group(cut(value(l.a1), max_group_name_chars), group_);
        host_.set_status(group_.name);
    } else if (c == "ITM") {
        if (group_.item_enabled) {
            // An empty icon is passed on empty; joined to the target directory it would name a
            // path instead of no icon.
            const std::string icon = value(l.a3);
            host_.add_program_item(group_, join_path(target_dir_, value(l.a1)), value(l.a2),
                                   icon.empty() ? std::string() : join_path(target_dir_, icon));
        }
    } else if (c == "RUN") host_.shell_open(value(l.a1), value(l.a2), target_dir_);
    else if (c == "PAU") host_.pump(static_cast<unsigned>(std::max<std::int32_t>(number(l.a1), 0)));
    else if (c == "PLA") return pla(l);
    else if (c == "DSK") return dsk(l);
    else {
        platform::message_box("Unknown command, bad INSTALL.DAT", c, platform::box::ok | platform::box::icon_stop);
        set_failure("the command " + c + " is unknown");
        return Next::end;
    }
    return Next::go_on;
}

// The text is held to 1023 characters, and each backquote becomes a line break, since a script
// line cannot contain one. The button pressed becomes the condition, so an IF after it can branch
// on the answer.
Interpreter::Next Interpreter::msg(const Line& l)
{
    std::string text = cut(value(l.a2), message_buffer - 1);
    std::replace(text.begin(), text.end(), '`', '\n');
    const auto style = static_cast<unsigned>(read_number(l.a3));
    condition_ = static_cast<std::uint16_t>(platform::message_box(text, value(l.a1), style));
    return Next::go_on;
}

// The variable's present value is the text first offered. It is replaced only after the dialog is
// accepted; Cancel leaves it as it was and ends the script as a failure.
Interpreter::Next Interpreter::get(const Line& l)
{
    const std::string name = l.a1.empty() ? std::string() : l.a1.substr(1);
    std::string buffer = cut(vars_.get_var(name), max_input_chars);
    if (!host_.ask_input(value(l.a2), value(l.a3), buffer)) {
        set_failure("the question " + value(l.a3) + " was cancelled");
        return Next::end;
    }
    vars_.set_var(name, cut(buffer, max_input_chars));
    return Next::go_on;
}

// Asks the media layer whether it can play the file and plays it only if the reply starts with "t"
// or "T", as "true" does. Any other reply skips the sound without a failure.
Interpreter::Next Interpreter::pla(const Line& l)
{
    // The media layer is given the file's path on this system.
    const std::string file = host_path(value(l.a1));
    const std::string reply = cut(host_.media_command("capability " + file + " can play"), 15);
    if (!reply.empty() && (reply.front() == 't' || reply.front() == 'T')) {
        host_.pump(10);
        host_.media_command("play " + file);
    }
    return Next::go_on;
}

// The whole text must match, in any case: "win.ini" is accepted, but a path ending in it is not.
// The path returned comes from the platform, never from the script.
std::optional<std::string> Interpreter::ini_path(std::string_view file) const
{
    // WIN.INI is the settings file of the program installed. Any other file
    // could be one that runs commands or programs (a shell's start-up file,
    // another program's settings), so a script reaches no other.
    if (same_letters(file, "WIN.INI")) return platform::profile_path();
    return std::nullopt;
}

// Shows the reason, records it and returns Next::end, so a caller can return this result directly.
Interpreter::Next Interpreter::refuse(std::string_view command, const std::string& why)
{
    platform::message_box(why + ".", std::string(command) + " refused", platform::box::ok | platform::box::icon_stop);
    set_failure(std::string(command) + " refused: " + why);
    return Next::end;
}

} // namespace installer
