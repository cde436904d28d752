#include "workshop/list_edit.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"

namespace workshop {

void insert_at(int index, std::string_view text)
{
    auto& composer = composer::composer_state();
    const int before = composer.insertion_index;
    composer.insertion_index = index;
    composer::insert_line(text);
    composer.insertion_index = before;
}

} // namespace workshop
