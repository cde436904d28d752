#include "shell/startup.h"

#include "shell/main_window.h"
#include "shell/midi_probe.h"
#include "shell/player_calls.h"
#include "shell/settings.h"

#include "player/player.h"

#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <new>

namespace shell {

bool allocate_shared_tables()
{
    // The full reset makes the player of the first card, and with it the
    // decoder's tables.
    try {
        reset_player();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool start_up(std::string_view command_line, const std::function<bool()>& allocate)
{
    auto& w = window_state();
    auto& p = w.mode;

    // Paths are kept whole: a path cut to a fixed buffer names another file.
    p.working_dir = platform::current_dir();
    p.card_path.clear();

    if (!allocate()) {
        platform::message_box("Insufficient Memory", "", platform::box::ok);
        return false;
    }

    player::Player& player = current_player();
    player.run.marker_found = false;
    player.run.closing = false;
    // Asked when music first needs the answer: the probe opens the audio
    // device and loads the soundfont, which the first picture does not need.
    player.run.midi_probe = probe_midi_unavailable;
    player.run.midi_answer.reset();
    player.run.last_hold = settings::read(settings::last_hold);
    player.run.stage_width = 0;
    player.run.stage_height = 0;

    p.card_path = std::string(command_line);
    w.self_start = false;
    if (p.card_path.empty()) {
        // No file given: the program's own file may carry a card.
        platform::change_dir(p.working_dir);
        p.card_path = platform::program_path();
        w.self_start = true;
        w.no_exit_notice = false;
    }
    return true;
}

int program_entry(std::string_view command_line, const std::function<bool()>& allocate)
{
    if (!start_up(command_line, allocate)) return 0;
    run_main_window();
    return 0;
}

} // namespace shell
