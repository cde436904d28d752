#pragma once
// What the main window asks of the parts below it that are not built yet:
// the card player (one step, play, timer ticks, the stage picture) and the
// composer (its commands, the main list's contents, its dialogs). Each is
// a function the program fills in at start; until then the defaults below
// apply, which behave as a program with no card and an empty composer:
// the probe finds no card, so the composer opens.

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/surface.h"

#include <functional>
#include <optional>
#include <string>

namespace shell {

// The probe's answer: whether the step reported "stop" (no card there),
// and otherwise the size of the picture it found.
struct ProbeResult {
    bool stop = true;
    platform::Size picture;
};

struct PlayerHooks {
    // One step of thread 0 on `card_path` from its start; the picture is not
    // shown. Failures are reported by the player itself and answer stop.
    std::function<ProbeResult(const std::string& card_path)> probe;
    // Full player reset (also writes and plays the silent sound file).
    std::function<void()> reset;
    // Runs the card's thread 0 at once (play has just started).
    std::function<void()> run_card;
    // A player timer fired (1 to 21, 201 to 221); the window killed it already.
    std::function<void(unsigned timer)> tick;
    // Cancels every pending player event.
    std::function<void()> cancel_events;
    // Closes the card file when the player left it open.
    std::function<void()> close_card_file;
    // Deletes the files unpacked from the last card.
    std::function<void()> delete_temp_files;
    // Composes the stage into `target`, which first takes the stage's size
    // when it has another (a target kept from call to call is not made
    // again); false when there is nothing to show (no stage, or the list on
    // screen). With `edit_marks` false the Vazere Zidirire's marks are left out.
    std::function<bool(platform::Surface& target, bool edit_marks)> compose_stage;
    // Mouse messages while a card plays (a double click comes as a press).
    std::function<void(const platform::event::Mouse&)> mouse;
};

struct ComposerHooks {
    // The command preamble every menu and control command passes first;
    // false when it has dealt with the command. The default lets every
    // command through.
    std::function<bool(int id)> preamble;
    // A menu or control command the window itself does not handle.
    std::function<void(int id, unsigned notification)> command;
    // Loads a playlist into the main list (a browse listing when it cannot).
    std::function<void(const std::string& path)> load_playlist;
    // Shows the picture that stands for the card named by card_path.
    std::function<void()> find_thumbnail;
    // Enters the Vazere Zidirire at composer start (visual_mode set).
    std::function<void()> enter_visual;
    // The composer's and the Vazere Zidirire's own timers (102, 103, 109,
    // 1001, 1005); the window killed the timer already.
    std::function<void(unsigned timer)> timer;
    // Owner-drawn items of the main list; measure sets an item's height.
    std::function<void(platform::DrawItem&)> draw_item;
    std::function<void(platform::MeasureItem&)> measure_item;
    // Mouse messages while the Vazere Zidirire or the text editor has them.
    std::function<bool(const platform::event::Mouse&)> mouse;
    // Continues after the composer is back on screen: finishes a waiting
    // text placement, makes the personalize offer, or opens the Vazere
    // Zidirire. Returns true when it took over; otherwise the window is
    // invalidated.
    std::function<bool()> after_return;
    // Whether the main list holds changes that were not saved.
    std::function<bool()> unsaved;
    // Saves the playlist for Exit; false when the save was abandoned.
    std::function<bool()> save_for_exit;
    // Whether a click-region or text placement is under way in the Vazere
    // Zidirire (closing it then returns to the composer).
    std::function<bool()> placement_under_way;
    // Closes the on-stage text editor when it is open.
    std::function<void()> close_text_editor;
    // Deletes the composer's preview picture.
    std::function<void()> release_preview;
    // The end-of-card notice (EXIT_DIALOG).
    std::function<void()> exit_notice;
};

struct Hooks {
    PlayerHooks player;
    ComposerHooks composer;
};

// The hooks in force. default_hooks() builds the set described above.
Hooks& hooks();
Hooks default_hooks();

} // namespace shell
