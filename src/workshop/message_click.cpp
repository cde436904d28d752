#include "workshop/message_click.h"

namespace workshop {

// Messages are not opened by a press yet: every press goes to the objects.
bool edit_clicked_message(Workshop&, platform::Point) { return false; }

} // namespace workshop
