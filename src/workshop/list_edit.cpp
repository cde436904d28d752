#include "workshop/list_edit.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"

namespace workshop {

void insert_at(composer::ComposerState& s, int index, std::string_view text)
{
    const int before = s.insertion_index;
    s.insertion_index = index;
    composer::insert_line(s, text);
    s.insertion_index = before;
}

} // namespace workshop
