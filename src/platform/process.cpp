#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstring>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

extern char** environ;

namespace platform {

namespace {

// The program never needs a child's status, but a finished child must be
// waited for or it stays as a zombie: each start collects the ones done.
std::vector<pid_t>& children()
{
    static std::vector<pid_t> c;
    return c;
}

// With WNOHANG, waitpid gives 0 for a child still running, its pid once it has been collected and
// -1 when it cannot be waited for. Dropping every non-zero answer keeps just the running ones in
// the list.
void reap_finished_children()
{
    auto& c = children();
    std::erase_if(c, [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
}

// Returned by reference, so that a ProgramRecorder can both read the slot and replace it; null
// means programs are really started.
ProgramRecorder*& recorder()
{
    static ProgramRecorder* r = nullptr;
    return r;
}

std::vector<std::string> command_of(std::string_view program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> args;
    args.emplace_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    return args;
}

// What a started program inherits: its standard input, output and error
// alone (the program's own descriptors, such as the hold on a run folder,
// stay with it).
class Actions {
public:
    Actions()
    {
        ::posix_spawn_file_actions_init(&a_);
    }
    ~Actions() { ::posix_spawn_file_actions_destroy(&a_); }
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;
    posix_spawn_file_actions_t* get() { return &a_; }
    // Called last: the redirections come first.
    posix_spawn_file_actions_t* closing_the_rest()
    {
        ::posix_spawn_file_actions_addclosefrom_np(&a_, 3);
        return &a_;
    }

private:
    posix_spawn_file_actions_t a_;
};

// Spawns the program; `actions` may redirect its descriptors.
bool spawn(const std::vector<std::string>& command, const posix_spawn_file_actions_t* actions, pid_t& pid)
{
    // argv needs writable char pointers, so they point into this local copy, which must stay
    // unchanged until the spawn call returns.
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string& prog = command.front();
    // A name such as xdg-open is searched for on PATH; one with a slash, such as ./tool, is used
    // as a path.
    const int rc = prog.find('/') == std::string::npos
        ? ::posix_spawnp(&pid, prog.c_str(), actions, nullptr, argv.data(), environ)
        : ::posix_spawn(&pid, prog.c_str(), actions, nullptr, argv.data(), environ);
    return rc == 0;
}

// How a program started on its own went: not started, still running when
// the wait ended, or ended with its exit status (128 + the signal when a
// signal ended it).
constexpr int not_started = -2;
constexpr int still_running = -1;

// Starts `command` through a go-between child that starts it and ends: the
// program then belongs to the system, which collects it when it ends, so
// however long it runs no zombie of it stays with this program. The
// go-between waits for it up to `wait_ms` first and reports how it went.
int start_on_its_own(const std::vector<std::string>& command, unsigned wait_ms)
{
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string& prog = command.front();
    const bool search = prog.find('/') == std::string::npos;
    Actions actions;
    const posix_spawn_file_actions_t* inherit = actions.closing_the_rest();
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return not_started;
    const pid_t middle = ::fork();
    if (middle == 0) {
        // Only calls that are safe between fork and exec from here on.
        ::close(report[0]);
        pid_t pid = 0;
        int outcome = still_running;
        const int rc = search ? ::posix_spawnp(&pid, prog.c_str(), inherit, nullptr, argv.data(), environ)
                              : ::posix_spawn(&pid, prog.c_str(), inherit, nullptr, argv.data(), environ);
        if (rc != 0) {
            outcome = not_started;
        } else {
            for (unsigned waited = 0; waited < wait_ms; waited += 10) {
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    outcome = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                    break;
                }
                const struct timespec tick{0, 10'000'000};
                ::nanosleep(&tick, nullptr);
            }
        }
        [[maybe_unused]] const ssize_t w = ::write(report[1], &outcome, sizeof outcome);
        ::_exit(0);
    }
    ::close(report[1]);
    if (middle < 0) {
        ::close(report[0]);
        return not_started;
    }
    int outcome = not_started;
    ssize_t got;
    while ((got = ::read(report[0], &outcome, sizeof outcome)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {}
    return got == static_cast<ssize_t>(sizeof outcome) ? outcome : not_started;
}

} // namespace

bool start_program(std::string_view program, const std::vector<std::string>& arguments)
{
    if (program.empty()) return false;
    if (ProgramRecorder* r = recorder()) {
        r->started_.push_back(command_of(program, arguments));
        return r->start_answer_;
    }
    return start_on_its_own(command_of(program, arguments), 0) != not_started;
}

int run_program(std::string_view program, const std::vector<std::string>& arguments)
{
    if (program.empty()) return -1;
    const std::string prog(program);
    std::vector<std::string> args;
    args.push_back(prog);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Actions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = prog.find('/') == std::string::npos
        ? ::posix_spawnp(&pid, prog.c_str(), actions.closing_the_rest(), nullptr, argv.data(), environ)
        : ::posix_spawn(&pid, prog.c_str(), actions.closing_the_rest(), nullptr, argv.data(), environ);
    if (rc != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> read_program_output(std::string_view program, const std::vector<std::string>& arguments,
                                               std::size_t limit)
{
    if (program.empty()) return std::nullopt;
    if (ProgramRecorder* r = recorder()) {
        r->queried_.push_back(command_of(program, arguments));
        for (const auto& [name, output] : r->outputs_)
            if (name == program) return output;
        return std::nullopt;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = 0;
    bool started = false;
    {
        Actions actions;
        ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(actions.get(), fds[1], 1);
        started = spawn(command_of(program, arguments), actions.closing_the_rest(), pid);
    }
    ::close(fds[1]);
    std::string out;
    if (started) {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            const std::size_t room = limit > out.size() ? limit - out.size() : 0;
            out.append(buffer, std::min<std::size_t>(room, static_cast<std::size_t>(n)));
        }
    }
    ::close(fds[0]);
    if (!started) return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

bool start_program_file_at(int dir_fd, std::string_view name, const std::vector<std::string>& arguments,
                           int pass_fd, std::string& why)
{
    const std::string n(name);
    // Opened for reading only: a file still open for writing cannot run.
    // Not closed on exec: a script's interpreter reads it through it.
    const int file = ::openat(dir_fd, n.c_str(), O_RDONLY | O_NOFOLLOW);
    if (file < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child tells the parent why exec failed through a pipe that
    // closes by itself when it succeeds.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        ::close(file);
        return false;
    }
    reap_finished_children();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        if (pass_fd >= 0) ::fcntl(pass_fd, F_SETFD, 0);
        // Everything else of ours stays behind.
        int keep[] = {file, pass_fd, report[1]};
        std::sort(std::begin(keep), std::end(keep));
        unsigned from = 3;
        for (const int k : keep) {
            if (k < 0 || static_cast<unsigned>(k) < from) continue;
            if (static_cast<unsigned>(k) > from) ::close_range(from, static_cast<unsigned>(k) - 1, 0);
            from = static_cast<unsigned>(k) + 1;
        }
        ::close_range(from, ~0U, 0);
        ::fexecve(file, argv.data(), environ);
        const int e = errno;
        [[maybe_unused]] const ssize_t w = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    ::close(file);
    if (pid < 0) {
        why = std::strerror(errno);
        ::close(report[0]);
        return false;
    }
    int e = 0;
    ssize_t n_read;
    while ((n_read = ::read(report[0], &e, sizeof e)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    if (n_read == static_cast<ssize_t>(sizeof e)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        why = std::strerror(e);
        return false;
    }
    children().push_back(pid);
    return true;
}

void set_process_name(std::string_view name)
{
    char comm[16] = {};
    std::memcpy(comm, name.data(), std::min(name.size(), sizeof comm - 1));
    ::prctl(PR_SET_NAME, comm, 0, 0, 0);
}

// The previous recorder is saved before this one takes the slot, so nested recorders must be
// destroyed in reverse order.
ProgramRecorder::ProgramRecorder(bool start_answer) : start_answer_(start_answer), before_(recorder())
{
    recorder() = this;
}

ProgramRecorder::~ProgramRecorder() { recorder() = before_; }

void ProgramRecorder::set_output(std::string program, std::string output)
{
    outputs_.emplace_back(std::move(program), std::move(output));
}

namespace {

ShellOpenHandler& shell_open_handler()
{
    static ShellOpenHandler h;
    return h;
}

} // namespace

bool shell_open(std::string_view path)
{
    if (shell_open_handler()) return shell_open_handler()(path);
    return start_program("xdg-open", {std::string(path)});
}

bool shell_open_and_check(std::string_view path, unsigned wait_ms)
{
    if (shell_open_handler()) return shell_open_handler()(path);
    if (ProgramRecorder* r = recorder()) {
        r->started_.push_back(command_of("xdg-open", {std::string(path)}));
        return r->start_answer_;
    }
    // xdg-open ends at once with a failure when nothing opens the file; one
    // that is still at work when the wait ends has found an application.
    const int outcome = start_on_its_own(command_of("xdg-open", {std::string(path)}), wait_ms);
    return outcome == 0 || outcome == still_running;
}

void set_shell_open_handler(ShellOpenHandler handler) { shell_open_handler() = std::move(handler); }

ShellOpenRecorder::ShellOpenRecorder(bool answer) : before_(shell_open_handler())
{
    // The handler holds a pointer to this recorder, so it must be replaced before the recorder is
    // gone; the destructor does that.
    set_shell_open_handler([this, answer](std::string_view path) {
        paths_.emplace_back(path);
        return answer;
    });
}

ShellOpenRecorder::~ShellOpenRecorder() { set_shell_open_handler(std::move(before_)); }

} // namespace platform
