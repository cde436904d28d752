#pragma once
// The main window's player and composer as the window tests stand them in.
// shell_window_tests links window_doubles.cpp in place of the shell's
// player_calls.cpp and composer_side.cpp: every call the window makes of
// its player or its composer goes to the function set here, and by default
// answers as a program with no card and an empty composer would (the probe
// finds no card, so the composer opens). Each test starts with the defaults.
// shell_tests links the real player and composer (real_sides.cpp).

#include "shell/player_calls.h"

#include "platform/messages.h"
#include "platform/surface.h"

#include <functional>
#include <string>

namespace shell_test {

struct PlayerDouble {
    std::function<shell::ProbeResult(const std::string& card_path)> probe;
    std::function<void()> reset;
    std::function<void()> run_card;
    std::function<void(unsigned timer)> tick;
    std::function<void()> cancel_events;
    std::function<void()> close_card_file;
    std::function<void()> delete_temp_files;
    std::function<bool(platform::Surface& target, bool edit_marks)> compose_stage;
    std::function<void(const platform::event::Mouse&)> mouse;
};

struct ComposerDouble {
    std::function<bool(int id)> preamble;
    std::function<void(int id, unsigned notification)> command;
    std::function<void(const std::string& path)> load_playlist;
    std::function<void()> find_thumbnail;
    std::function<void()> enter_visual;
    std::function<void(unsigned timer)> timer;
    std::function<void(platform::DrawItem&)> draw_item;
    std::function<void(platform::MeasureItem&)> measure_item;
    std::function<bool(const platform::event::Mouse&)> mouse;
    std::function<bool()> after_return;
    std::function<bool()> unsaved;
    std::function<bool()> save_for_exit;
    std::function<bool()> placement_under_way;
    std::function<void()> close_text_editor;
    std::function<void()> release_preview;
};

struct Doubles {
    PlayerDouble player;
    ComposerDouble composer;
};

// The doubles in force.
Doubles& doubles();
// Back to the defaults (the window fixture calls it before and after each
// test; in shell_tests, which has no doubles, it does nothing).
void reset_doubles();

} // namespace shell_test
