/*
 * Passes list calls on to the composer's functions of the same names; insertion alone needs extra
 * steps, as its position lies in the composer's state.
 */
#include "workshop/list_edit.h"

#include "composer/main_list.h"

namespace workshop {

int line_count(const composer::ComposerState& composer) { return composer::line_count(composer); }

std::string line_text(const composer::ComposerState& composer, int index) { return composer::line_text(composer, index); }

std::vector<std::string> all_lines(const composer::ComposerState& composer) { return composer::all_lines(composer); }

void delete_line(composer::ComposerState& composer, int index) { composer::delete_line(composer, index); }

void select_line(const composer::ComposerState& composer, int index) { composer::select_line(composer, index); }

void insert_at(composer::ComposerState& composer, int index, std::string_view text)
{
    // The saved number comes back unshifted: 5 stays 5 even after a line goes in at 2.
    const int before = composer.insertion_index;
    composer.insertion_index = index;
    composer::insert_line(composer, text);
    composer.insertion_index = before;
}

} // namespace workshop
