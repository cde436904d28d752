#pragma once
// Personalize: a card marks its replaceable items with ">custom" lines
// (each may carry a prompt in quote marks), and the composer walks the
// user through them: a text message is retyped with the Text Wizard, a
// file is edited with its application or replaced by another. A
// ">sample" line makes a card offer its preview when it is opened.

#include "composer/composer_state.h"

#include "player/player.h"

#include <string>
#include <string_view>

namespace composer {

inline constexpr std::string_view personalize_caption = "Personalize";
inline constexpr std::string_view not_personalizable_text =
    "Select a card that is designed for the Personalize feature, or simply edit the playlist of this card "
    "replacing any file or other item (see User's Guide).";
inline constexpr std::string_view personalize_offer_text =
    "This card is designed for you to personalize some items.  Do you want to do this now?";
inline constexpr std::string_view after_editing_text = "After editing, save under above name, then click here.";
inline constexpr std::string_view personalized_text =
    "Do you wish to preview your changes now? (recommended)\n\n- To re-personalize, open card again from File "
    "menu.\n- To save changes select File|Save|Playlist.\n- To make a card select File|Save|Self-Playing Card.";
inline constexpr std::string_view visual_card_personalize_text =
    "Select 'File|Preview' to view this card.\nSelect 'File|Personalize' to personalize it.";
// A message's parts are gathered for the question while it is shorter.
inline constexpr std::size_t message_preview_limit = 150;
// The associated application is started this long after the choice.
inline constexpr unsigned open_file_delay_ms = 200;

// Index of the first line beginning with `prefix` (letter case ignored)
// after `after`; -1 when none.
int next_line_with(const ComposerState& s, std::string_view prefix, int after);

// Pe&rsonalize... (432): the walk from the first ">custom" line, or why
// there is none.
void personalize_command(ComposerState& s, player::Player& p);
// The offer made when such a card is opened, and on each return to the
// composer while custom_index stands: Yes walks, No ends the offers.
void personalize_offer(ComposerState& s, player::Player& p);
// The walk over the items from custom_index on; it pauses while the Text
// Wizard has the stage, and personalize_resume goes on after it.
void personalize_walk(ComposerState& s, player::Player& p);
void personalize_resume(ComposerState& s, player::Player& p);
// Timer 1001: the file chosen for editing opens with its application,
// when the rule for outside files lets it.
void open_personalized_file(ComposerState& s);
// A card of frames with ">custom" lines, opened in the frame editor: how
// to personalize it.
void visual_card_notice();

} // namespace composer
