/*
 * Walks the user through the ">custom" marks of the playlist and lets each marked item be retyped,
 * edited or replaced. ComposerState::custom_index is the walk's place: it is on a mark when a
 * round begins, moves to that mark's item, and is -1 once the walk is over. A text item can hand
 * control to the wizard, in which case personalize_walk returns and personalize_resume later picks
 * up from wizard.position. A file to be edited is only noted in personalize_file, and a timer
 * leads to open_personalized_file.
 */
#include "composer/personalize.h"

#include "composer/card_build.h"
#include "composer/choice_dialog.h"
#include "composer/file_commands.h"
#include "composer/main_list.h"
#include "composer/text_wizard.h"

#include "resources/identifiers.h"
#include "resources/wizard_dialogs.h"

#include "composer/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/paths.h"
#include "platform/safe_open.h"
#include "platform/timer.h"

namespace composer {

namespace {

namespace choice = resources::choice_control;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool has_prefix(std::string_view line, std::string_view prefix)
{
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(line[i]) != lower(prefix[i])) return false;
    return true;
}

// A plain substring search, letter case ignored: the word is also found inside a longer one.
// Adding in the loop condition, rather than subtracting, keeps a line shorter than the word from
// wrapping the unsigned size.
bool contains_word(std::string_view line, std::string_view word)
{
    for (std::size_t i = 0; i + word.size() <= line.size(); ++i)
        if (has_prefix(line.substr(i), word)) return true;
    return false;
}

// The text between the first and the second quote mark; empty without one.
std::string prompt_of(std::string_view custom_line)
{
    const std::size_t open = custom_line.find('"');
    if (open == std::string_view::npos) return {};
    const std::size_t close = custom_line.find('"', open + 1);
    // With no closing quote, npos is passed on as the length and the prompt runs to the end of the
    // line.
    return std::string(custom_line.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

std::string full_path(const ComposerState& s, const std::string& line)
{
    std::string path = line;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.starts_with('/')) return path;
    return platform::join_path(s.mode.working_dir.empty() ? platform::current_dir() : s.mode.working_dir, path);
}

enum class ItemDone { next, paused };

// Any answer but the first keeps the message and lets the walk go on. The insertion index and the
// selection are both put on the item before the wizard is started.
ItemDone text_item(ComposerState& s, player::Player& p, int item, const std::string& prompt,
                   const std::string& message)
{
    if (choice_dialog(s, resources::perstext_dialog(), prompt.empty() ? message : prompt) != choice::first)
        return ItemDone::next;
    s.insertion_index = item;
    select_line(s, item);
    // The walk waits for the wizard's finish when it has the stage.
    return start_on_message(s, p, item, true) ? ItemDone::paused : ItemDone::next;
}

void file_item(ComposerState& s, int item, const std::string& prompt)
{
    const std::string name = line_text(s, item);
    // Stays set while the dialogs are up; each case leaves by break, so the reset after the switch
    // is reached on a cancelled file choice too.
    s.list_busy = true;
    switch (choice_dialog(s, resources::persfile_dialog(), prompt.empty() ? name : prompt)) {
    case choice::first:
        s.personalize_file = full_path(s, name);
        // The timer has to be set before the message box, which returns only when answered; set
        // afterwards, the file would open once the user had already confirmed the editing.
        platform::set_timer(main_window(s), resources::timer::open_personalized, open_file_delay_ms);
        platform::message_box(after_editing_text, name, platform::box::ok);
        break;
    case choice::second: {
        // The last four characters serve as the extension: "photo.bmp" gives "*.bmp", "photo.jpeg"
        // gives "*jpeg", and a name under four characters is used whole.
        const std::string pattern = "*" + (name.size() >= 4 ? name.substr(name.size() - 4) : name);
        const std::optional<std::string> chosen = file_dialog(s, pattern, s.mode.working_dir);
        if (!chosen) break;
        // The full path, so the file stays found whatever the working folder.
        delete_line(s, item);
        // The new line takes the number of the deleted one, so custom_index and the lines after it
        // still match. Undo holds this as two edits, an erase and an insert.
        s.insertion_index = item;
        insert_line(s, *chosen);
        break;
    }
    default: break;
    }
    s.list_busy = false;
    platform::invalidate(main_window(s), true);
}

// The end of the walk: the preview question.
void walk_done(ComposerState& s)
{
    s.custom_index = -1;
    if (platform::message_box(personalized_text, personalize_caption,
                              platform::box::yes_no | platform::box::icon_question) == platform::Answer::yes)
        build_card(s, BuildCommand::preview);
}

} // namespace

int next_line_with(const ComposerState& s, std::string_view prefix, int after)
{
    std::string line;
    for (int i = after + 1; get_line(s, i, line); ++i)
        if (has_prefix(line, prefix)) return i;
    return -1;
}

void personalize_command(ComposerState& s, player::Player& p)
{
    s.custom_index = next_line_with(s, ">custom", -1);
    if (s.custom_index < 0) {
        platform::message_box(not_personalizable_text, personalize_caption,
                              platform::box::ok | platform::box::icon_information);
        return;
    }
    personalize_walk(s, p);
}

void personalize_offer(ComposerState& s, player::Player& p)
{
    if (platform::message_box(personalize_offer_text, personalize_caption,
                              platform::box::yes_no | platform::box::icon_question) != platform::Answer::yes) {
        s.custom_index = -1;
        return;
    }
    s.personalize_accepted = true;
    personalize_walk(s, p);
}

void personalize_walk(ComposerState& s, player::Player& p)
{
    while (s.custom_index >= 0) {
        const std::string prompt = prompt_of(line_text(s, s.custom_index));
        // The item is the line after the ">custom" line and after the
        // ">bigtext" lines of its message.
        std::string message;
        std::string line;
        int item = s.custom_index;
        do {
            ++item;
            line = line_text(s, item);
            const std::size_t quote = line.find('"');
            if (quote != std::string::npos && message.size() < message_preview_limit) {
                std::string_view part = std::string_view(line).substr(quote + 1);
                if (!part.empty()) part.remove_suffix(1);
                message += std::string(part) + ' ';
            }
        } while (item < line_count(s) && contains_word(line, ">bigtext"));
        // Moved off the mark before any dialog, so the search for the next mark starts behind this
        // item.
        s.custom_index = item;

        // Past the end, or on the terminator: the mark has no item.
        const bool has_item = item < line_count(s) - 1 || (item == line_count(s) - 1 && !line.empty());
        if (has_item) {
            const bool is_text = line.find('"') != std::string::npos || contains_word(line, "bigtext");
            if (is_text) {
                if (text_item(s, p, item, prompt, message) == ItemDone::paused) return;
            } else {
                file_item(s, item, prompt);
            }
        }
        const int next = next_line_with(s, ">custom", s.custom_index);
        if (next < 0) break;
        s.custom_index = next;
    }
    walk_done(s);
}

void personalize_resume(ComposerState& s, player::Player& p)
{
    s.custom_index = s.wizard.position;
    s.wizard.personalize = false;
    const int next = next_line_with(s, ">custom", s.custom_index);
    if (next < 0) {
        walk_done(s);
        return;
    }
    s.custom_index = next;
    personalize_walk(s, p);
}

void open_personalized_file(ComposerState& s)
{
    // Taken out and cleared at once, so a further call finds an empty path and opens nothing. The
    // clear is needed because a moved-from string has no specified content.
    const std::string path = std::move(s.personalize_file);
    s.personalize_file.clear();
    if (path.empty()) return;
    // A received card is outside input: only media go to an application.
    if (!platform::is_safe_to_open(path)) {
        platform::message_box(std::string(refused_to_run_text) + "\n" + path, "Vorlin",
                              platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    if (!platform::open_with_associated_program(path))
        platform::message_box(unable_to_open_text, path, platform::box::ok | platform::box::icon_exclamation);
}

void visual_card_notice()
{
    platform::message_box(visual_card_personalize_text, "Vorlin", platform::box::ok | platform::box::icon_information);
}

} // namespace composer
