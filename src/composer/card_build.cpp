#include "composer/card_build.h"

#include "composer/ask_text.h"
#include "composer/command_table.h"
#include "composer/composer_settings.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/playlist_file.h"

#include "cardfile/build_flow.h"
#include "cardfile/playlist_lines.h"
#include "player/temp_files.h"
#include "resources/identifiers.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace composer {

namespace {

constexpr std::size_t card_name_length = 8;
constexpr unsigned question = platform::box::yes_no | platform::box::icon_question;

bool starts_with_nocase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a = (s[i] >= 'A' && s[i] <= 'Z') ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (a != prefix[i]) return false;
    }
    return true;
}

// What stands at `name` and would be replaced by writing it (the exact
// name: writing never takes another letter case).
bool exists_exactly(const std::string& name) { return platform::is_regular_file(name) || platform::is_directory(name); }

bool first_line_names_colours(ComposerState& s)
{
    std::string first;
    return get_line(s, 0, first) && starts_with_nocase(first, ">colors ");
}

// Asks the card name and saves the playlist under it; for a card, also
// sets card_path to the card file. False when the build goes no further.
bool save_named(ComposerState& s, BuildCommand command)
{
    auto& p = s.mode;
    std::string typed = settings::read(settings::open_card);
    if (ask_text(s, "Vorlin", card_name_prompt, typed) != ask_ok) {
        s.exit_pending = false;
        return false;
    }
    const std::string name = card_name(typed);
    // No name, no file: an empty answer counts as Cancel.
    if (name.empty()) {
        s.exit_pending = false;
        return false;
    }
    settings::write(settings::last_card, name);
    settings::write(settings::open_card, name);

    const std::string playlist = name + ".MRW";
    p.card_path = name + (command == BuildCommand::self_playing ? ".EXE" : ".VLN");
    const std::string& guarded =
        (command == BuildCommand::playlist_only || s.exit_pending) ? playlist : p.card_path;
    if (exists_exactly(guarded) && platform::message_box(overwrite_text, guarded, question) != platform::Answer::yes) {
        s.exit_pending = false;
        return false;
    }
    if (!write_playlist(s, playlist)) {
        s.exit_pending = false;
        return false;
    }
    s.card_saved = true;
    return true;
}

// Shows the compiler's progress in the label above the list.
void show_build_status(ComposerState& s, std::string_view text)
{
    if (text.empty()) set_playlist_label(s);
    else platform::set_item_text(main_window(s), resources::control::label, text);
}

bool compile(ComposerState& s, BuildCommand command)
{
    auto& p = s.mode;
    reset_player(s);
    s.pass_count = 0;

    cardfile::PlaylistLines lines(all_lines(s));
    cardfile::BuildRequest request;
    request.kind = command == BuildCommand::preview        ? cardfile::BuildKind::preview
                   : command == BuildCommand::self_playing ? cardfile::BuildKind::self_playing
                                                           : cardfile::BuildKind::card;
    request.output = p.card_path;
    request.base_dir = p.working_dir;
    if (command != BuildCommand::preview) request.playlist_path = settings::read(settings::last_card) + ".MRW";
    request.announce_second_pass = !p.visual_mode;
    request.status = [&s](std::string_view text) { show_build_status(s, text); };
    if (!s.encoder) s.encoder = std::make_unique<cardfile::EncodeWorkers>();
    request.encoder = s.encoder.get();
    // The dots go on from build to build until the player is reset.
    if (s.players) request.progress = &s.players->player().state.encode_progress;
    cardfile::CardBuild build;
    const cardfile::BuildResult result = cardfile::build_card_file(build, lines, request);
    s.pass_count = build.passes();
    // The compiler may have deleted a misplaced line on the author's word.
    if (lines.lines() != all_lines(s)) replace_all_lines(s, lines.lines());
    set_playlist_label(s);
    if (result != cardfile::BuildResult::built) {
        s.exit_pending = false;
        return false;
    }
    // The scratch preview is this run's to delete at exit.
    if (command == BuildCommand::preview && s.players)
        s.players->player().run.temp_files.note_created_file(request.output);
    return true;
}

} // namespace

std::string card_name(std::string_view typed)
{
    std::string name(typed.substr(0, std::min(typed.size(), card_name_length)));
    for (char& c : name)
        if (c == ' ' || c == '.' || c == '/' || c == '\\') c = '_';
    return name;
}

void play_card_file(ComposerState& s)
{
    auto& p = s.mode;
    if (!platform::File::open_read(p.card_path)) {
        platform::message_box(unable_to_open_text, p.card_path, platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    request_window(s, WindowRequest::play_card);
}

void build_card(ComposerState& s, BuildCommand command)
{
    auto& p = s.mode;
    if (command == BuildCommand::preview) p.preview_pending = true;
    for (;;) {
        if (line_count(s) == 0) return;
        if (command == BuildCommand::preview) {
            p.card_path = std::string(preview_card_name);
            break;
        }
        s.self_playing = command == BuildCommand::self_playing;
        if (!save_named(s, command)) return;
        if (command == BuildCommand::playlist_only || s.exit_pending) return;
        if (first_line_names_colours(s)) break;
        if (platform::message_box(palette_question, "Select Palette", question) != platform::Answer::yes) break;
        // "Colors from..." puts the palette line at the top; then the build
        // starts again, name question included. A cancelled file dialog
        // leaves no such line and ends the build.
        run_command(s, resources::cmd::add_colors, 0);
        if (!first_line_names_colours(s)) return;
    }

    if (!compile(s, command)) return;
    if (command != BuildCommand::preview &&
        platform::message_box(preview_now_text, p.card_path, question) != platform::Answer::yes) {
        if (p.visual_saved) {
            // Back to the frame editor the build was started from.
            p.visual_mode = true;
            p.visual_saved = false;
            p.preview_pending = false;
            request_window(s, WindowRequest::show_frame_editor);
        }
        return;
    }
    play_card_file(s);
}

bool save_for_exit(ComposerState& s)
{
    s.exit_pending = true;
    build_card(s, BuildCommand::playlist_only);
    const bool saved = s.exit_pending;
    s.exit_pending = false;
    return saved;
}

} // namespace composer
