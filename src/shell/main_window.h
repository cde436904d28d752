#pragma once
// The main window: the dialog CARDDLG run by MAINDLGPROC. One window is the
// composer's list, the Vazere Zidirire's frame view and the stage a card
// plays on; this file keeps its own state and the operations that switch
// between those modes.

#include "shell/composer_side.h"
#include "shell/settings.h"

#include "composer/window_mode.h"

#include "player/player.h"
#include "player/stage_window.h"

#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/text.h"

#include <array>
#include <functional>
#include <string>

namespace shell {

// The main window as the player's stage: a card's end takes the close path,
// >PRINT prints the stage.
class MainStage : public player::PlatformStageWindow {
public:
    platform::Window handle() const override;
    bool shows_list() const override;
    bool shows_frame_editor() const override;
    void close() override;
    void print() override;
};

struct WindowState {
    platform::Window window;
    // What the window shows and the card and folder it works on; the
    // composer is handed it with its state.
    composer::WindowMode mode;
    // The command line was empty; cleared once the window started.
    bool self_start = false;
    // Running as the composer: no end-of-card notice at exit.
    bool no_exit_notice = false;
    platform::Menu cardmenu;
    platform::Menu vmenu;
    platform::Font list_font;
    std::string old_class_icon;
    settings::WindowRect saved_rect;   // the composer's window rectangle
    platform::Rect client;             // the client rectangle last taken
    // Called as each card starts to play (the headless render starts its
    // clock there).
    std::function<void()> before_play;
    // Called after every paint that showed the stage (the headless render
    // writes a frame there).
    std::function<void()> after_stage_paint;
    // Set by the headless render: a printed page goes there, not to a printer.
    std::function<void(const platform::Surface&)> print_to;
    // The stage composed for a window whose client area is not the stage's
    // size, kept from paint to paint.
    platform::Surface stage_buffer;
    // The player-only build: CARDDLG with the list alone, no menus, and
    // "About..." in the system menu; a file with no card ends the program.
    bool player_only = false;
    // The composer has been shown since the program started.
    bool composer_shown = false;
    // A composer command (106 to 949) got past the preamble since the
    // program started; never cleared. Exit keeps LastCard only then.
    bool command_used = false;
    // The composer's state (composer_side.h), made when the window first
    // needs the composer; never in the player-only build.
    ComposerSidePtr composer;
};

WindowState& window_state();

// The window's player slot (made on first use, with the main window as its
// stage; it lasts as long as the program) and the player in it.
player::PlayerSlot& player_slot();
player::Player& current_player();
// At the end of the program: the folder of unpacked files goes.
void remove_player_files();


platform::Result MAINDLGPROC(platform::Window window, const platform::Message& message);

// Runs CARDDLG modally until it ends; returns the dialog's result.
int run_main_window();

// Shows or hides the composer's controls 100, 101 and 102.
void show_composer_controls(bool show);
// Places the main list for the window's client size.
void lay_out_main_list();

// Mode switches shared with the composer and the player.
void play_card();
void enter_edit_mode();
// The close path: system menu close, or a card's exit that ends the card.
void close_main_window();
// The exit sequence; false when the user chose to stay.
bool exit_sequence();
// Prints the stage on the default printer.
void print_stage();

} // namespace shell
