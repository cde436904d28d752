#pragma once
// The choice dialogs (small square buttons, each with its label beside it)
// and the text style dialog, with the identifiers of their controls.

#include "platform/dialog_template.h"

namespace resources {

namespace choice_control {
inline constexpr int prompt = 102;
inline constexpr int first = 6;     // the first choice
inline constexpr int second = 7;    // the second choice (not in PERSTEXT)
inline constexpr int last = 2;      // Done / Skip
} // namespace choice_control

namespace text_style_control {
inline constexpr int bold = 101;
inline constexpr int italic = 102;
inline constexpr int underline = 103;
inline constexpr int serif = 104;
inline constexpr int size = 105;
inline constexpr int colour = 106;
inline constexpr int resize = 1;
inline constexpr int ok = 107;
inline constexpr int cancel = 2;
} // namespace text_style_control

const platform::DialogTemplate& moreposes_dialog();
const platform::DialogTemplate& persfile_dialog();
const platform::DialogTemplate& perstext_dialog();
const platform::DialogTemplate& textopts_dialog();

} // namespace resources
