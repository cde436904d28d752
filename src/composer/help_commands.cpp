/*
 * Carries out the Help, Info and Create commands and enters them in the command table. A Create
 * command is looked up in new_file_kinds, which gives the name of the empty file to make and the
 * MIME type that selects the application to start. A missing guide, or a program that does not
 * start, is reported in a message box.
 */
#include "composer/help_commands.h"

#include "composer/command_table.h"
#include "composer/composer_settings.h"
#include "composer/composer_state.h"

#include "resources/everyday_dialogs.h"
#include "resources/identifiers.h"

#include "platform/desktop.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/window.h"

namespace composer {

namespace cmd = resources::cmd;

namespace {

// The introduction's only answer is OK (or closing it).
platform::Result WELCOME_DLGPROC(platform::Window dialog, const platform::Message& message)
{
    if (platform::as<platform::event::Init>(message)) return platform::TRUE;
    const auto* command = platform::as<platform::event::Command>(message);
    // Either id ends the dialog and becomes its result; other messages return FALSE as not
    // handled.
    if (command && (command->id == platform::id::ok || command->id == platform::id::cancel)) {
        platform::end_dialog(dialog, command->id);
        return platform::TRUE;
    }
    return platform::FALSE;
}

struct NewFileKind {
    int command;
    const char* name;
    const char* mime_type;
};

// A command without a row here does nothing in create_file_for_application. A further kind needs a
// row and also its id in the loop of set_help_commands.
constexpr NewFileKind new_file_kinds[] = {
    {cmd::create_bmp, "~.bmp", "image/bmp"},
    {cmd::create_gif, "~.gif", "image/gif"},
    {cmd::create_wav, "~.wav", "audio/x-wav"},
};

// The empty file goes into the program's folder; when that cannot be
// written (an installed program), into the folder of the program's files.
std::string create_empty_file(std::string_view name)
{
    // The first folder in which the file can be created wins. The File goes out of scope on
    // return, before the caller starts the application.
    for (const std::string& dir : {platform::program_dir(), platform::windows_dir()}) {
        std::string path = platform::join_path(dir, name);
        if (platform::File file = platform::create_exact(path)) return path;
    }
    // Neither folder could be written; the caller still gets a path to name in its message.
    return platform::join_path(platform::program_dir(), name);
}

} // namespace

void show_users_guide()
{
    const std::string guide = platform::join_path(platform::program_dir(), guide_file);
    // Checked before opening, so that a missing guide and a missing browser get different
    // messages.
    if (!platform::is_regular_file(guide)) {
        platform::message_box(guide_missing_text, guide, platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    if (!platform::shell_open_and_check(guide))
        platform::message_box("Unable to open above file: no web browser could show it. Open it in a browser of "
                              "your own.",
                              guide, platform::box::ok | platform::box::icon_exclamation);
}

void show_introduction(ComposerState& s) { platform::dialog_box(resources::welcome(), WELCOME_DLGPROC, main_window(s)); }

void show_midi_status()
{
    platform::message_box(settings::read(settings::midi_status), midi_status_caption, platform::box::ok);
}

void create_file_for_application(int command)
{
    for (const NewFileKind& kind : new_file_kinds) {
        if (kind.command != command) continue;
        const std::string path = create_empty_file(kind.name);
        const auto entry = platform::default_application(kind.mime_type);
        // The test of `entry` comes first because an empty optional must not be dereferenced. No
        // default application and a failed start end in the same message.
        if (!entry || !platform::start_application(*entry))
            platform::message_box(path + std::string(cant_load_text), "Vorlin", platform::box::ok);
        return;
    }
}

void set_help_commands(ComposerState& state)
{
    set_command(state, cmd::users_guide, [](ComposerState&, unsigned) { show_users_guide(); });
    set_command(state, cmd::introduction, [](ComposerState& s, unsigned) { show_introduction(s); });
    set_command(state, cmd::midi_status, [](ComposerState&, unsigned) { show_midi_status(); });
    // `id` is captured by value, since the handler runs long after the loop variable is gone.
    for (int id : {cmd::create_bmp, cmd::create_gif, cmd::create_wav})
        set_command(state, id, [id](ComposerState&, unsigned) { create_file_for_application(id); });
}

} // namespace composer
