// Add > Loop to: a ">loop" back (or on) to a line the user picks.
#include "composer/list_commands.h"

#include "composer/composer_state.h"
#include "composer/goto_target.h"
#include "composer/main_list.h"

namespace composer {

void add_loop(ComposerState& s)
{
    s.insertion_index = get_selection(s);
    select_goto_target(s, "Loop to item (pick):", ">loop ");
}

} // namespace composer
