// shell_tests runs the window with the real player and composer: there are
// no doubles to reset (window_doubles.h).

#include "window_doubles.h"

namespace shell_test {

void reset_doubles() {}

} // namespace shell_test
