/*
 * Steps between frames, edits a frame's hold time and paces a card by hand. Pacing runs over
 * several commands: pace_frames notes the start time in pace_start, every next_frame_command while
 * frame_pacing is set turns the time since then into the frame's hold and restarts the clock, and
 * end_pacing resets the clock and restores the sound setting.
 */
#include "workshop/frame_moves.h"

#include "workshop/frame_steps.h"
#include "workshop/command_lines.h"

#include "composer/ask_text.h"
#include "composer/main_list.h"
#include "language/expression.h"

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/profile.h"

#include <string>

namespace workshop {

namespace {

constexpr std::uint32_t day = 24u * 60 * 60 * 100;

// Hundredths since `start`, across midnight.
std::uint32_t since(std::uint32_t start)
{
    // Adding a day first keeps the unsigned difference from wrapping below zero. A start of
    // 8639900 and a present time of 100 give 200, two seconds across midnight.
    return (platform::hundredths_since_midnight() + day - start) % day;
}

} // namespace

void previous_frame_command(Workshop& w)
{
    w.editor.play_frame_sounds = true;
    release_messages(w);
    step_back(w, w.editor.current_frame);
}

void next_frame_command(Workshop& w)
{
    w.editor.play_frame_sounds = true;
    if (w.composer.frame_pacing) {
        // The time since the frame began becomes its hold: ">delay " and
        // the seconds, which start with a blank of their own.
        const std::string line = std::string(hold_prefix) + seconds_text(static_cast<int>(since(w.commands.pace_start)));
        // Restarted even when the frame has no hold line to replace, so the next frame is not
        // charged with this one's time.
        w.commands.pace_start = platform::hundredths_since_midnight();
        const int h = hold_line(w.composer, w.editor);
        if (h >= 0) {
            composer::delete_line(w.composer, h);
            insert_at(w.composer, h, line);
        }
    }
    step_to_next(w, w.editor.current_frame);
}

void frame_counter(Workshop& w)
{
    std::string typed;
    if (composer::ask_text(w.composer, "Vorlin", "Go to frame #:", typed) != composer::ask_ok) return;
    go_to(w, language::evaluate(typed, w.player.variables));
}

void hold_counter(Workshop& w)
{
    const int h = hold_line(w.composer, w.editor);
    if (h < 0) return;
    const std::string line = composer::line_text(w.composer, h);
    std::string value = line.size() > hold_prefix.size() ? line.substr(hold_prefix.size()) : std::string();
    if (composer::ask_text(w.composer, "Vorlin", hold_question, value) != composer::ask_ok) return;
    composer::delete_line(w.composer, h);
    // The first seven characters come from the old line, so its own spelling survives: ">DELAY 3"
    // answered with 5 becomes ">DELAY 5".
    insert_at(w.composer, h, line.substr(0, std::min(line.size(), hold_prefix.size())) + value);
    show_again(w);
}

void pace_frames(Workshop& w)
{
    if (platform::message_box("- Click OK to begin timing.\n\n- Click >> to set frame times.", "Vorlin",
                              platform::box::ok_cancel) != platform::Answer::ok)
        return;
    // Sounds play while pacing, whatever the setting says.
    w.editor.no_sound = 0;
    w.composer.frame_pacing = true;
    w.commands.pace_start = platform::hundredths_since_midnight();
    w.editor.play_frame_sounds = true;
    show_again(w);
}

void end_pacing(Workshop& w)
{
    w.composer.sound_setting_stale = false;
    w.commands.pace_start = 0;
    // pace_frames cleared only the editor's copy, so the stored setting is read again here; any
    // value but 0 becomes no_sound_on.
    w.editor.no_sound = platform::get_profile_int("Mirawen", "NoSound", 0) != 0 ? no_sound_on : 0;
}

} // namespace workshop
