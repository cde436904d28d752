// The player-only build's stand-in for composer_side.cpp: its window has
// no composer, so none is ever made or deleted.

#include "shell/composer_side.h"

namespace shell {

void ComposerSideDeleter::operator()(ComposerSide*) const {}

} // namespace shell
