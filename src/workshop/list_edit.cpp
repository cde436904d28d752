#include "workshop/list_edit.h"

#include "composer/main_list.h"

namespace workshop {

int line_count(const composer::ComposerState&) { return composer::line_count(); }

std::string line_text(const composer::ComposerState&, int index) { return composer::line_text(index); }

std::vector<std::string> all_lines(const composer::ComposerState&) { return composer::all_lines(); }

void delete_line(composer::ComposerState&, int index) { composer::delete_line(index); }

void select_line(const composer::ComposerState&, int index) { composer::select_line(index); }

void insert_at(composer::ComposerState& composer, int index, std::string_view text)
{
    const int before = composer.insertion_index;
    composer.insertion_index = index;
    composer::insert_line(text);
    composer.insertion_index = before;
}

} // namespace workshop
