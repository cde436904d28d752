#pragma once
// The install script interpreter: reads a line, runs its command, lets the
// window process its messages, and goes on until a command ends the script
// or POP hands control to the user.

#include "installer/install_folder.h"
#include "installer/install_host.h"
#include "installer/program_groups.h"
#include "installer/script_file.h"
#include "installer/tokens.h"
#include "installer/variables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

inline constexpr std::size_t max_target_dir_chars = 127;
inline constexpr std::size_t max_input_chars = 119;
inline constexpr std::size_t message_buffer = 1024;

// The question TDT asks before it overwrites a newer installed file.
inline constexpr const char* newer_file_question = "Your current version of above file is newer.  Overwrite anyway?";

// The five tokens of a line: the command and its arguments.
struct Line {
    std::string command;
    std::string a1, a2, a3, a4;
};

// Decimal number as the commands read them: leading blanks, a sign, digits
// up to the first other character; 0 when there are none.
std::int32_t read_number(std::string_view text);

class Interpreter {
public:
    explicit Interpreter(InstallHost& host);

    // The predefined variables: WINDIR, SYSDIR, WORKDIR, ERR "1", ERRTXT
    // "", TOTAL_KB "0".
    void set_predefined(std::string_view windows_dir, std::string_view system_dir, std::string_view work_dir);
    // Opens the script (a path of this system); false when it cannot be read.
    bool open_script(std::string_view host_path) { return script_.open(host_path); }
    void close_script() { script_.close(); }

    // Runs lines until the script ends (1) or POP waits for the user (0).
    int run_script();
    // What Install does before the script goes on: the field's text goes
    // to the variable PUT named, and the target directory is emptied.
    void accept_field(std::string_view field_text);

    // State, for the window and for tests.
    Variables& variables() { return vars_; }
    const Variables& variables() const { return vars_; }
    std::uint16_t condition() const { return condition_; }
    const std::string& target_dir() const { return target_dir_; }
    std::uint32_t installed_kb() const { return installed_kb_; }
    std::uint32_t bar_total() const { return bar_total_; }
    const GroupChoice& group() const { return group_; }
    bool window_shown() const { return window_shown_; }
    const InstallFolder& install_folder() const { return folder_; }
    // Why the install did not complete (a failed copy, a refused line, an
    // error that ended the script, Cancel); empty while all went well.
    const std::string& failure() const { return failure_; }
    void set_failure(std::string why)
    {
        if (failure_.empty()) failure_ = std::move(why);
    }

private:
    enum class Next { go_on, end, pop };

    bool read_tokens(Line& line);
    std::string value(std::string_view token) const { return vars_.arg_value(token); }
    std::int32_t number(std::string_view token) const { return read_number(value(token)); }
    Next run(const Line& line);
    Next skip_block(std::string_view label);

    // Commands that take more than a line of code.
    Next msg(const Line& line);
    Next dir(const Line& line);
    Next get(const Line& line);
    Next tdt(const Line& line);
    Next cpy(std::string_view file, std::string_view source);
    Next dsk(const Line& line);
    Next pla(const Line& line);
    // The settings file a WIN or RIN line names; nullopt for any other file.
    std::optional<std::string> ini_path(std::string_view file) const;
    // A line the installer will not carry out: says why, and the install fails.
    Next refuse(std::string_view command, const std::string& why);

    InstallHost& host_;
    ScriptFile script_;
    Tokenizer tokenizer_;
    Variables vars_;
    std::uint16_t condition_ = 0;
    std::string target_dir_;
    std::string answer_var_;
    bool has_answer_var_ = false;
    std::uint32_t installed_kb_ = 0;
    std::uint32_t bar_total_ = 1;
    GroupChoice group_;
    bool window_shown_ = false;
    bool field_shown_ = false;
    InstallFolder folder_;
    std::string failure_;
};

} // namespace installer
