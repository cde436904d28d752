#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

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

void reap_finished_children()
{
    auto& c = children();
    std::erase_if(c, [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
}

} // namespace

bool start_program(std::string_view program, const std::vector<std::string>& arguments)
{
    if (program.empty()) return false;
    reap_finished_children();
    const std::string prog(program);
    std::vector<std::string> args;
    args.push_back(prog);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = prog.find('/') == std::string::npos
        ? ::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ)
        : ::posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return false;
    children().push_back(pid);
    return true;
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
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = prog.find('/') == std::string::npos
        ? ::posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv.data(), environ)
        : ::posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

void set_shell_open_handler(ShellOpenHandler handler) { shell_open_handler() = std::move(handler); }

ShellOpenRecorder::ShellOpenRecorder(bool answer) : before_(shell_open_handler())
{
    set_shell_open_handler([this, answer](std::string_view path) {
        paths_.emplace_back(path);
        return answer;
    });
}

ShellOpenRecorder::~ShellOpenRecorder() { set_shell_open_handler(std::move(before_)); }

} // namespace platform
