// The player-only build's stand-in for composer_side.cpp: its window has
// no composer, so none is ever made, and each call answers as a composer
// with an empty list would.

#include "shell/composer_side.h"

#include "player/stage.h"

namespace shell {

void ComposerSideDeleter::operator()(ComposerSide*) const {}

bool composer_preamble(int) { return true; }
void composer_command(int, unsigned) {}
void composer_load_playlist(const std::string&) {}
void composer_find_thumbnail() {}
void composer_enter_visual() {}
void composer_timer(unsigned) {}
void composer_draw_item(platform::DrawItem&) {}
void composer_measure_item(platform::MeasureItem&) {}
bool composer_mouse(const platform::event::Mouse&) { return false; }
player::StageMarks composer_stage_marks() { return {}; }
bool composer_after_return() { return false; }
bool composer_unsaved() { return false; }
bool composer_save_for_exit() { return true; }
bool composer_placement_under_way() { return false; }
void composer_close_text_editor() {}
void composer_release_preview() {}

} // namespace shell
