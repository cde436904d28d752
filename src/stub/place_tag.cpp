/*
 * Gives the tag with its explicit length, without a terminating zero.
 */
#include "stub/player_place.h"

namespace stub {

std::string_view place_tag() { return {"vlpak player at:", place_tag_size}; }

} // namespace stub
