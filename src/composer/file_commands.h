#pragma once
// The File menu's commands besides building: New, Open, Set working
// directory, and the question every one of them asks first when the card
// holds unsaved changes; and the commands on the selected file line (View,
// Run) and on the playlist file (Edit as text).

#include <string_view>

namespace composer {

struct ComposerState;

inline constexpr std::string_view unsaved_text = "Card not saved.  Save now?";
inline constexpr std::string_view select_any_file_text = "Select ANY file in desired directory.";
inline constexpr std::string_view preview_offer_text = "Do you wish to preview this card now?";
inline constexpr std::string_view background_question =
    "You will need to select a background image for the first frame. Do you have one?";
inline constexpr std::string_view no_background_question =
    "You will need to create one with some drawing program and select New again.  Do you want to run .BMP "
    "application?";
inline constexpr std::string_view save_first_text = "Card must be saved first";
inline constexpr std::string_view rigid_format_text = "CAUTION: Rigid Format !\nFile | Open playlist when done.";
inline constexpr std::string_view refused_to_run_text =
    "This file is not a sound, film or picture, so it is not opened:";
inline constexpr std::string_view no_editor_text = "No text editor could be started for above file.";

// "Card not saved.  Save now?" when card_saved is clear. True when the
// command goes on (nothing unsaved, or No); Yes saves the playlist and
// ends the command, Cancel ends it.
bool unsaved_card_question(ComposerState& s);

void new_card(ComposerState& s, bool visual);          // 911, 909
void open_file(ComposerState& s, int command);         // 105, 106, 107, 907, 126
// The Open flow once card_path names the file (chosen in the dialog, or
// double clicked in a browse listing): 105 opens it as a playlist, 106 as
// a card. A bare name leaves the working directory as it is.
void open_chosen_file(ComposerState& s, int command);
void view_file(ComposerState& s);                    // 912
void run_file(ComposerState& s);                     // 913
void edit_playlist_as_text(ComposerState& s);        // 126

// A new card of frames whose author has a background image: the frame
// editor asks for it and shows the first frame (the window does that once
// the command returns).
void start_new_visual_card(ComposerState& s);

// Enters every file command, the help, info and create commands in the
// command table.
void set_file_commands(ComposerState& s);

} // namespace composer
