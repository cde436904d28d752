// The commands that touch files: DIR, TDT, CPY and DSK.

#include "installer/interpreter.h"

#include "installer/script_paths.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <algorithm>

namespace installer {

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Minutes since 1970 of the file's last change; nullopt when it is missing.
std::optional<std::int64_t> changed_minute(std::string_view script_path)
{
    const auto t = platform::modification_time(host_path(script_path));
    if (!t) return std::nullopt;
    return *t / 60;
}

} // namespace

Interpreter::Next Interpreter::dir(const Line& l)
{
    std::string d = value(l.a1);
    if (d.size() == 1) d += ":\\";
    else if (d.size() == 2) d += "\\";
    else if (d.size() > 3 && is_separator(d.back())) d.pop_back();
    if (d.size() > max_target_dir_chars) d.resize(max_target_dir_chars);
    if (auto why = folder_.enter(d)) return refuse("DIR", *why);
    target_dir_ = d;
    // Every folder on the way, then the whole path; one that is there
    // already, in any letter case, (or cannot be made) is passed over.
    const auto make = [](const std::string& folder) {
        if (!platform::is_directory(host_path(folder))) platform::create_directories(host_path_for_writing(folder));
    };
    for (std::size_t i = 3; i < d.size(); ++i)
        if (is_separator(d[i])) make(d.substr(0, i));
    make(d);
    return Next::go_on;
}

Interpreter::Next Interpreter::tdt(const Line& l)
{
    const std::string file = value(l.a1);
    const std::string given = value(l.a2);
    const std::string source = given.empty() ? file : given;
    const bool copy = value(l.a3).rfind('P', 0) == 0;
    const auto source_minute = changed_minute(source);
    if (!source_minute || !platform::File::open_read(host_path(source)).is_open()) {
        platform::message_box("Above file not found.", source, platform::box::ok);
        return Next::go_on;
    }
    const auto target_minute = changed_minute(join_path(target_dir_, file));
    if (!target_minute || *target_minute <= *source_minute) {
        condition_ = 1;
        return copy ? cpy(file, given) : Next::go_on;
    }
    condition_ = 2;
    if (copy && platform::message_box(newer_file_question, file,
                                      platform::box::yes_no | platform::box::icon_question) == platform::Answer::yes)
        return cpy(file, given);
    return Next::go_on;
}

Interpreter::Next Interpreter::cpy(std::string_view file, std::string_view given)
{
    // Copying from the start folder into itself would overwrite each file
    // with its own expansion. The folders are compared without regard to
    // letter case, and another spelling of the same folder is the same
    // folder. The target folder itself keeps its letters: on this system
    // they name the folder the user chose.
    const std::string work = vars_.get_var("WORKDIR");
    if (upper(target_dir_) == upper(work) || platform::is_same_file(host_path(target_dir_), host_path(work))) {
        platform::message_box("Please install FROM a temporary directory TO another directory so files can be "
                              "expanded.  Delete temp directory when finished.",
                              "POSSIBLE ATTEMP TO COPY FILE TO ITSELF", platform::box::ok | platform::box::icon_stop);
        set_failure("the files would be copied into the folder they come from");
        return Next::end;
    }
    if (auto why = folder_.check_copy(target_dir_, file)) return refuse("CPY", *why);
    const std::string source(given.empty() ? file : given);
    const auto written = host_.copy_file(join_path(target_dir_, file), source);
    if (!written) {
        vars_.set_var("ERR", "2");
        set_failure("the file " + std::string(file) + " was not copied");
        if (platform::message_box("Continue", "Install", platform::box::ok_cancel | platform::box::icon_question) ==
            platform::Answer::cancel)
            return Next::end;
        return Next::go_on;
    }
    installed_kb_ += static_cast<std::uint32_t>(*written / 1000);
    vars_.set_var("TOTAL_KB", std::to_string(installed_kb_));
    host_.progress(installed_kb_);
    return Next::go_on;
}

Interpreter::Next Interpreter::dsk(const Line& l)
{
    const std::string disk = value(l.a1);
    const std::string next = value(l.a2);
    script_.close();
    while (!script_.open(host_path(next))) {
        std::string answer = platform::current_dir();
        if (answer.size() > max_target_dir_chars) answer.resize(max_target_dir_chars);
        if (!host_.ask_input("Install Continuation", "Please insert disk " + disk + " or specify path:", answer)) {
            set_failure("the script " + next + " of disk " + disk + " was not found");
            return Next::end;
        }
        platform::change_dir(host_path(answer));
    }
    return Next::go_on;
}

} // namespace installer
