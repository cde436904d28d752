#pragma once
// The composer's state in one place: its flags, its command table and the
// main list's undo history. The main window owns it and hands it to every
// composer call; it also holds the window's mode and paths (window_mode.h),
// which the window owns and hands over when it makes the state.
//
// The composer never calls up into the window: a command that ends in a
// change of the window's mode leaves a WindowRequest, which the main
// window takes (take_window_request) once the composer's call returns.

#include "composer/command_table.h"
#include "composer/list_text_cache.h"
#include "composer/thumbnail_cache.h"
#include "composer/undo_history.h"
#include "composer/window_mode.h"

#include "cardfile/encode_pool.h"
#include "codecs/web_card_writer.h"
#include "platform/messages.h"

#include "player/player.h"
#include "player/text_slots.h"

#include "platform/colour_dialog.h"

#include <map>
#include <memory>
#include <string>

namespace composer {

// What the main window is to do once the composer's call has returned.
enum class WindowRequest {
    none,
    play_card,         // play card_path on the stage
    show_composer,     // back to the composer (the list or the frame editor)
    show_frame_editor, // a load asked for the frame editor
    build_web_card,    // Web card: the playlist is saved, the frame walk writes card_path
    new_frame_editor_card, // a new card of frames: its first background is to be asked for
};

// The Text Wizard between its questions and its finish: the message being
// made, the lines it replaces and where the new ones go.
struct TextWizardState {
    int message = 0;                // the text slot, 0 to 9
    std::string new_line;           // the ">text" line being built
    int old_first = -1;             // the lines the result replaces; -1: none
    int old_last = -1;
    int position = 0;               // where the new lines go
    player::TextSlot slot;          // the message's style, text and place
    // The stage shows the message for typing and placing; the return to
    // the composer finishes the wizard.
    bool placement_pending = false;
    // The wizard works for Personalize, which goes on when it is done.
    bool personalize = false;
    // The wizard works in the frame editor on the frame whose image line is
    // `frame_line`: no number is asked, that line is the background, and
    // the editor opens on the frame as it stands.
    bool in_frame_editor = false;
    int frame_line = -1;
};

struct ComposerState {
    explicit ComposerState(WindowMode& window_mode) : mode(window_mode) {}
    ComposerState(const ComposerState&) = delete;
    ComposerState& operator=(const ComposerState&) = delete;

    // The main window's mode and the card and folder it works on.
    WindowMode& mode;

    // The main list holds no unsaved change; cleared by every insertion and
    // by Cut and Copy, set by loading and saving.
    bool card_saved = true;
    // 0: a playlist; 1 or 2: the main list shows a directory listing.
    int browse_mode = 0;
    // The playlist file is open in a text editor; the next command offers
    // to load it again.
    bool external_edit = false;
    // Items of the main list are not drawn (a listing, paste, print or text
    // placement is under way).
    bool list_busy = false;
    // Where the next line goes; -1: at the selection.
    int insertion_index = -1;
    // Exit waits for the playlist save it asked for.
    bool exit_pending = false;
    // First line beginning ">custom" / ">sample", -1 when none.
    int custom_index = -1;
    int sample_index = -1;
    // The build under way writes a self-playing card.
    bool self_playing = false;
    // The erase codes of the web card under way, from the answer to the
    // Web card command's question.
    codecs::WebEraseCodes web_erase_codes;
    // Compile passes of the build under way (at most 2).
    int pass_count = 0;
    // The threads that compress a build's files ahead, made for the first
    // build and kept for the next ones.
    std::unique_ptr<cardfile::EncodeWorkers> encoder;

    // The Vazere Zidirire paces its frames (it sets this); a composer
    // command ends the pacing, and the sound setting is to be read again
    // (sound_setting_stale) before the next frame sounds.
    bool frame_pacing = false;
    bool sound_setting_stale = false;

    // The Text Wizard under way, and the colour chooser's sixteen custom
    // colours, kept from one use to the next.
    TextWizardState wizard;
    platform::CustomColours custom_colours{};
    // The file Personalize opens with its application when timer 1001
    // fires: a copy of its own, so later changes to the list leave it.
    std::string personalize_file;
    // The user said Yes to the personalize offer: that counts as a command
    // used, which the window notes when it takes the composer's requests.
    bool personalize_accepted = false;

    // The main window (CARDDLG), whose control 100 is the main list; the
    // window hands it over whenever it calls the composer.
    platform::Window window;

    // What the window is to do next (the newest request counts).
    WindowRequest request = WindowRequest::none;
    // The command a button of the INPUT dialog left for the window, or 0.
    int posted_command = 0;

    // The commands by identifier, and the undo history of the main list.
    std::map<int, CommandHandler> commands;
    UndoHistory undo;

    // Thumbnails are drawn beside the list items (0) or not (8): the
    // "NoThumbs" setting, read when the commands are entered.
    int no_thumbs = 0;
    // The thumbnails decoded for the items drawn, and which picture stands
    // for each entry.
    ThumbnailCache thumbnails;
    // The drawn text of the list's items.
    ListTextCache list_text;

    // The main window's player (none until the window has one): the full
    // reset before a load or a build renews it.
    player::PlayerSlot* players = nullptr;
};

// The full player reset through the main window's player, when there is one.
void reset_player(ComposerState& s);
// Deletes the files unpacked from the last card.
void delete_player_files(ComposerState& s);

// Leaves a request for the main window; taking it clears it.
void request_window(ComposerState& s, WindowRequest request);
WindowRequest take_window_request(ComposerState& s);

// The main window and its list, as the state names them now.
platform::Window main_window(const ComposerState& s);
platform::Window main_list_window(const ComposerState& s);

} // namespace composer
