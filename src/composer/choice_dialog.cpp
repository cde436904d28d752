// The choice dialogs with GENLDLG.
#include "composer/choice_dialog.h"

#include "composer/composer_state.h"

#include "resources/wizard_dialogs.h"

#include "platform/window.h"

#include <string>

namespace composer {

namespace {

namespace choice = resources::choice_control;

platform::Result GENLDLG(const std::string& prompt, platform::Window dialog, const platform::Message& message)
{
    if (platform::as<platform::event::Init>(message)) {
        platform::set_item_text(dialog, choice::prompt, prompt);
        return platform::TRUE;
    }
    if (const auto* command = platform::as<platform::event::Command>(message)) {
        const int id = command->id;
        if (id == choice::first || id == choice::second || id == choice::last) {
            platform::end_dialog(dialog, id);
            return platform::TRUE;
        }
        return platform::FALSE;
    }
    if (const auto* sys = platform::as<platform::event::SysCommand>(message);
        sys && sys->id == platform::syscmd::close) {
        platform::end_dialog(dialog, choice::last);
        return platform::TRUE;
    }
    return platform::FALSE;
}

} // namespace

int choice_dialog(const ComposerState& s, const platform::DialogTemplate& tmpl, std::string_view prompt)
{
    const std::string text(prompt);
    const int answer = platform::dialog_box(
        tmpl, [&text](platform::Window dialog, const platform::Message& message) { return GENLDLG(text, dialog, message); },
        main_window(s));
    return answer == choice::first || answer == choice::second ? answer : choice::last;
}

} // namespace composer
