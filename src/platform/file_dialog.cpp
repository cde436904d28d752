/*
 * Turns the dialog's arguments into one request and passes it to a replaceable handler, at first
 * the scripted one. That handler logs the request before it looks for an answer, so a request met
 * by an empty queue is recorded too.
 */
#include "platform/file_dialog.h"

#include "platform/message_box.h"

#include <deque>

namespace platform {

namespace {

struct Script {
    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> asked;
};

Script& script()
{
    static Script s;
    return s;
}

std::optional<std::string> scripted(const FileDialogRequest& request)
{
    auto& s = script();
    s.asked.push_back(request);
    if (s.answers.empty()) return std::nullopt;
    auto answer = std::move(s.answers.front());
    s.answers.pop_front();
    return answer;
}

FileDialogHandler& handler()
{
    static FileDialogHandler h = scripted;
    return h;
}

} // namespace

std::optional<std::string> file_dialog(std::string_view pattern, std::string_view start_dir, FilePreview preview)
{
    // Named, so it lives until the handler has returned or thrown.
    QuietBoxes quiet;
    return handler()(FileDialogRequest{std::string(pattern), std::string(start_dir), std::move(preview)});
}

void set_file_dialog_handler(FileDialogHandler h) { handler() = h ? std::move(h) : FileDialogHandler(scripted); }

// Empty pieces are dropped: "*.gif;;*.bmp;" still gives two patterns, and an empty preset gives
// none.
std::vector<std::string> split_patterns(std::string_view pattern)
{
    std::vector<std::string> out;
    while (!pattern.empty()) {
        const std::size_t end = pattern.find(';');
        const std::string_view one = pattern.substr(0, end);
        if (!one.empty()) out.emplace_back(one);
        // Needed after the last piece: npos + 1 wraps to 0, so nothing would be removed and the
        // loop would never end.
        if (end == std::string_view::npos) break;
        pattern.remove_prefix(end + 1);
    }
    return out;
}

void script_file_dialog(std::optional<std::string> answer) { script().answers.push_back(std::move(answer)); }

const std::vector<FileDialogRequest>& file_dialogs_asked() { return script().asked; }

void clear_file_dialog_script()
{
    script().answers.clear();
    script().asked.clear();
}

} // namespace platform
