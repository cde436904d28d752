#pragma once
// The open-file dialog: a pattern preset in the name field ("*.gif",
// "*.gif;*.bmp") and a starting directory; the chosen full path, or
// nothing for Cancel. While it is open, message boxes are quiet.
//
// The active platform installs the dialog it shows. Until one does (the
// headless platform, tests), answers come from a script in order, then
// Cancel; every request is recorded.

#include "platform/surface.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the dialog shows beside its list for the selected file (a full
// path): a small picture, or nothing.
using FilePreview = std::function<std::optional<Surface>(const std::string& path)>;

struct FileDialogRequest {
    std::string pattern;
    std::string start_dir;
    FilePreview preview;   // none: no preview pane
};

std::optional<std::string> file_dialog(std::string_view pattern, std::string_view start_dir,
                                       FilePreview preview = {});

using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void set_file_dialog_handler(FileDialogHandler handler);

// The patterns of a preset ("*.gif;*.bmp" gives "*.gif" and "*.bmp").
std::vector<std::string> split_patterns(std::string_view pattern);

// The scripted answers (headless): queue a path, or nothing for Cancel.
void script_file_dialog(std::optional<std::string> answer);
// The requests the scripted dialog was asked, in order; clearing them also
// drops answers not used yet.
const std::vector<FileDialogRequest>& file_dialogs_asked();
void clear_file_dialog_script();

} // namespace platform
