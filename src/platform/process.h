#pragma once
// Starting other programs. A program is started directly with its arguments,
// never through a shell, so a path with blanks or shell characters travels
// as one argument and is never interpreted.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts `program` (found on PATH when it has no slash) with `arguments`
// and returns at once. False when it could not be started. The program runs
// on its own: it is not this program's child, so it leaves no zombie
// behind when it ends before this program does.
bool start_program(std::string_view program, const std::vector<std::string>& arguments);

// Starts the program file `name` of the folder open as `dir_fd` through a
// descriptor of that file, never by a path looked up again, with
// `arguments` as its whole argument list (the first is the name it runs
// under: what the process list shows). `pass_fd`, when not -1, is a
// descriptor the program inherits (the others it does not). Returns at
// once; false, with `why`, when it could not be started.
bool start_program_file_at(int dir_fd, std::string_view name, const std::vector<std::string>& arguments,
                           int pass_fd, std::string& why);

// Names this process in the process list (the short name `ps` and `top`
// show; at most 15 bytes of it are kept).
void set_process_name(std::string_view name);

// Starts `program` as start_program does, with its standard output and
// error sent to /dev/null, waits for it and returns its exit status; -1
// when it could not be started or did not end normally.
int run_program(std::string_view program, const std::vector<std::string>& arguments);

// Runs `program` with `arguments` to its end and returns what it wrote on
// its standard output (at most `limit` bytes are kept), or nothing when it
// could not be started or did not exit with status 0. For short queries
// of desktop tools (xdg-mime); the program's input is empty.
std::optional<std::string> read_program_output(std::string_view program, const std::vector<std::string>& arguments,
                                               std::size_t limit = 4096);

// Opens a file or address with the desktop's application for it, through
// the active shell-open handler: xdg-open normally. The headless platform
// opens nothing (a batch run starts no desktop applications) and answers
// false. False when no opener could be started.
bool shell_open(std::string_view path);

// As shell_open, and then waits up to `wait_ms` for the opener's answer:
// false also when it ends with a failure in that time (no application for
// the file, none could start), true when it succeeded or is still at work.
bool shell_open_and_check(std::string_view path, unsigned wait_ms = 3000);

// The active shell-open handler; an empty one restores xdg-open.
using ShellOpenHandler = std::function<bool(std::string_view path)>;
void set_shell_open_handler(ShellOpenHandler handler);

// For tests and fuzzing: records every path handed to shell_open, opens
// nothing and answers `answer`. Restores the handler before it when destroyed.
class ShellOpenRecorder {
public:
    explicit ShellOpenRecorder(bool answer = true);
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
    ShellOpenHandler before_;
};

// For tests: while one lives, start_program and read_program_output start
// nothing (run_program is not recorded); every call is recorded as the program followed by its
// arguments, starts answer `start_answer`, and output queries answer what
// was set for their program (nothing when none was set).
class ProgramRecorder {
public:
    explicit ProgramRecorder(bool start_answer = true);
    ~ProgramRecorder();
    ProgramRecorder(const ProgramRecorder&) = delete;
    ProgramRecorder& operator=(const ProgramRecorder&) = delete;

    void set_output(std::string program, std::string output);
    const std::vector<std::vector<std::string>>& started() const { return started_; }
    const std::vector<std::vector<std::string>>& queried() const { return queried_; }

private:
    friend bool start_program(std::string_view, const std::vector<std::string>&);
    friend bool shell_open_and_check(std::string_view, unsigned);
    friend std::optional<std::string> read_program_output(std::string_view, const std::vector<std::string>&,
                                                          std::size_t);
    bool start_answer_;
    std::vector<std::pair<std::string, std::string>> outputs_;
    std::vector<std::vector<std::string>> started_;
    std::vector<std::vector<std::string>> queried_;
    ProgramRecorder* before_;
};

} // namespace platform
