// ask_text with INPUTDLGPROC, and pick_line with GLI_DLGPROC.
#include "composer/ask_text.h"

#include "composer/composer_state.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "resources/composer_dialogs.h"
#include "resources/main_window.h"

#include "platform/file.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace composer {

namespace {

using platform::FALSE;
using platform::Result;
using platform::TRUE;
using platform::Window;
namespace event = platform::event;
namespace input = resources::input_control;
namespace pick = resources::pick_control;

struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string* text = nullptr;
    int result = ask_cancel;
    int posted_command = 0;   // a button that closed the dialog for its own command
};

// A string shorter than the head gives a shorter substr, which compares unequal, so no length test
// is needed.
bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// A text that names a file keeps every character; other answers are cut
// to the dialog's limit.
std::string answer_of(std::string answer)
{
    // The class of the line or a slash of either kind marks a file name, since cutting a path
    // would make it name something else.
    const LineClass kind = line_class(answer);
    const bool names_file = kind == LineClass::file || kind == LineClass::image ||
                            answer.find_first_of("\\/") != std::string::npos;
    if (!names_file && answer.size() > ask_text_limit) answer.resize(ask_text_limit);
    return answer;
}

Result INPUTDLGPROC(InputRequest& request, Window dialog, const platform::Message& message)
{
    if (platform::as<event::Init>(message)) {
        platform::set_item_text(dialog, input::prompt, request.prompt);
        platform::set_item_text(dialog, input::text, *request.text);
        platform::set_window_text(dialog, request.caption);
        platform::set_control_font(platform::dialog_item(dialog, input::text), resources::main_list_font(), false);
        const std::string& text = *request.text;
        if (!text.empty() && platform::file_exists(text)) {
            platform::show_window(platform::dialog_item(dialog, input::run), platform::Show::normal);
            if (is_image_line(text))
                platform::show_window(platform::dialog_item(dialog, input::view), platform::Show::normal);
        }
        if (starts_with(text, ">text ") || starts_with(text, ">bigte") ||
            request.prompt.find("Wizard") != std::string::npos)
            platform::show_window(platform::dialog_item(dialog, input::text_wizard), platform::Show::normal);
        platform::set_focus(platform::dialog_item(dialog, input::text));
        return TRUE;
    }
    if (const auto* command = platform::as<event::Command>(message)) {
        switch (command->id) {
        case platform::id::ok:
            *request.text = answer_of(platform::item_text(dialog, input::text));
            request.result = ask_ok;
            platform::end_dialog(dialog, ask_ok);
            return TRUE;
        case platform::id::cancel:
            request.result = ask_cancel;
            platform::end_dialog(dialog, ask_cancel);
            return TRUE;
        case input::view:
        case input::run:
        case input::text_wizard:
            request.posted_command = command->id;
            request.result = ask_cancel;
            platform::end_dialog(dialog, ask_cancel);
            return TRUE;
        default: return FALSE;
        }
    }
    if (const auto* key = platform::as<event::Key>(message); key && key->down) {
        // Enter answers OK and Escape cancels, as the dialog's buttons do.
        if (key->code == platform::key::enter) return INPUTDLGPROC(request, dialog, event::Command{platform::id::ok});
        if (key->code == platform::key::escape)
            return INPUTDLGPROC(request, dialog, event::Command{platform::id::cancel});
        return FALSE;
    }
    if (const auto* sys = platform::as<event::SysCommand>(message); sys && sys->id == platform::syscmd::close) {
        platform::end_dialog(dialog, ask_cancel);
        return TRUE;
    }
    return FALSE;
}

Result GLI_DLGPROC(ComposerState& s, const std::string& prompt, int insertion_index, Window dialog, const platform::Message& message)
{
    if (platform::as<event::Init>(message)) {
        platform::set_item_text(dialog, pick::prompt, prompt);
        const Window list = platform::dialog_item(dialog, pick::list);
        for (const auto& line : all_lines(s)) platform::list_add(list, line);
        platform::set_control_font(list, resources::main_list_font(), false);
        platform::list_select(list, insertion_index);
        platform::set_focus(list);
        return TRUE;
    }
    if (const auto* command = platform::as<event::Command>(message)) {
        const Window list = platform::dialog_item(dialog, pick::list);
        if (command->id == platform::id::ok ||
            (command->id == pick::list && command->notification == platform::notify::selection_change)) {
            platform::end_dialog(dialog, platform::list_selection(list));
            return TRUE;
        }
        if (command->id == platform::id::cancel) {
            platform::end_dialog(dialog, -1);
            return TRUE;
        }
        return FALSE;
    }
    if (const auto* key = platform::as<event::Key>(message); key && key->down) {
        if (key->code == platform::key::enter)
            return GLI_DLGPROC(s, prompt, insertion_index, dialog, event::Command{platform::id::ok});
        if (key->code == platform::key::escape)
            return GLI_DLGPROC(s, prompt, insertion_index, dialog, event::Command{platform::id::cancel});
        return FALSE;
    }
    if (const auto* sys = platform::as<event::SysCommand>(message); sys && sys->id == platform::syscmd::close) {
        platform::end_dialog(dialog, -1);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int ask_text(ComposerState& s, std::string_view caption, std::string_view prompt, std::string& text)
{
    InputRequest request{std::string(caption.substr(0, ask_text_limit)), std::string(prompt.substr(0, ask_text_limit)),
                         &text, ask_cancel};
    const int shown = platform::dialog_box(
        resources::input_dialog(),
        [&request](Window dialog, const platform::Message& message) { return INPUTDLGPROC(request, dialog, message); },
        main_window(s));
    if (request.posted_command) s.posted_command = request.posted_command;
    if (shown == -1) {
        platform::message_box("Unable to open INPUT dialog.", "ERROR", platform::box::icon_stop);
        return ask_cancel;
    }
    return request.result;
}

int take_posted_command(ComposerState& s)
{
    const int id = s.posted_command;
    s.posted_command = 0;
    return id;
}

int pick_line(ComposerState& s, std::string_view prompt)
{
    const std::string text(prompt);
    const int index = s.insertion_index;
    const int picked = platform::dialog_box(
        resources::gli_dlg(),
        [&s, &text, index](Window dialog, const platform::Message& message) {
            return GLI_DLGPROC(s, text, index, dialog, message);
        },
        main_window(s));
    return picked >= 0 && picked < line_count(s) ? picked : -1;
}

} // namespace composer
