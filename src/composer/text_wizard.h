#pragma once
// The Text Wizard: a message typed and placed on the stage itself. It asks
// for the message number and the style, shows the background picture the
// message stands on, lets the user type and drag the message there, and
// when the stage is closed turns it into playlist lines: one ">text" line,
// or ">bigtext" lines and a ">text ... bigtext" line for a message of
// several lines or a long one.
//
// Its state is the composer's (ComposerState::wizard); the message's
// slot lives in the player while the stage shows it.

#include "composer/composer_state.h"
#include "composer/main_list.h"

#include "player/player.h"

#include <string>
#include <string_view>
#include <vector>

namespace composer {

inline constexpr std::string_view wizard_caption = "Text Wizard";
inline constexpr std::string_view message_number_prompt = "Message # 0-9:";
inline constexpr std::string_view select_text_command_text = "Select >text cmd";
inline constexpr std::string_view background_prompt = "What is background image:";
inline constexpr std::string_view placement_text =
    "Partial frame/scene will now show.\nJust start typing. Use backspace to erase unwanted text.\n\nClick & drag "
    "to reposition text.\nUse arrow keys to get around.\nClose window when done.";
// A ">text" line and its text together this long or longer become
// ">bigtext" lines.
inline constexpr std::size_t bigtext_threshold = 250;
// The most text one ">bigtext" line carries within a playlist line.
inline constexpr std::size_t bigtext_part_limit = line_capacity - std::string_view(">bigtext \"\"").size();
// The stage opens its editor this soon after the background shows.
inline constexpr unsigned wizard_editor_delay_ms = 10;

// Message text... (317): a new message after the selection.
// Returns true when the stage is to show it (the window plays card_path).
bool start_new_message(ComposerState& s, player::Player& p);
// The Text Wizard button of INPUT (363), and Personalize: the message
// whose lines hold line `index`. With `for_personalize` no message number
// is asked.
bool start_on_message(ComposerState& s, player::Player& p, int index, bool for_personalize);

// The frame editor's Text > Add and a press on a message of the frame:
// the wizard on the frame whose image line is `frame_line`, the editor
// opened on the stage at once. A new message from `text_line` goes in at
// `position`. An existing message (its lines holding line `index`) is
// replaced where it stands, or with `new_position` 0 or more kept, the
// edited message going in there.
bool start_frame_message(ComposerState& s, player::Player& p, int frame_line, int position,
                         const std::string& text_line);
bool start_on_frame_message(ComposerState& s, player::Player& p, int frame_line, int index, int new_position = -1);

// Timer 103 while a placement is pending: the message goes onto the
// stage's slot and the editor opens there, the message draggable.
void open_wizard_editor(ComposerState& s, player::Player& p);

// Back in the composer: a pending placement becomes its lines. False when
// none was pending.
bool finish_text_wizard(ComposerState& s, player::Player& p);

// The lines a message becomes: `new_line` (the ">text" line without its
// text) with `text`, lines of the text separated by carriage returns; none
// for an empty text. A part too long for one playlist line goes on as
// many ">bigtext" lines as it needs.
std::vector<std::string> message_lines(std::string new_line, std::string_view text);

} // namespace composer
