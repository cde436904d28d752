#include "stub_fixture.h"

#include "temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace stubtest {

Scratch::Scratch()
{
    path_ = test_support::make_temp_dir("vorlin-stub");
    ::mkdir(runtime().c_str(), 0700);
}

Scratch::~Scratch()
{
    // Folders a test made read-only are opened again first.
    std::system(("chmod -R u+w '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'").c_str());
}

namespace {

// In a child: the environment and folder given, then the program.
[[noreturn]] void exec_in(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                          const std::map<std::string, std::string>& env)
{
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

Run run(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
        const std::map<std::string, std::string>& env)
{
    int err_pipe[2];
    if (::pipe(err_pipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err_pipe[1], 2);
        ::close(err_pipe[0]);
        ::close(err_pipe[1]);
        exec_in(program, args, cwd, env);
    }
    ::close(err_pipe[1]);
    Run r;
    // What the program starts shares its stderr, so the pipe ends when they
    // all have; a run that hangs gives up reading after 90 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    char buf[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{err_pipe[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(err_pipe[0], buf, sizeof buf);
        if (n <= 0) break;
        r.err.append(buf, static_cast<std::size_t>(n));
    }
    ::close(err_pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int start(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
          const std::map<std::string, std::string>& env, const std::string& err_file)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        exec_in(program, args, cwd, env);
    }
    return pid;
}

int wait_exit(int pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool wait_for(const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done()) return true;
        // Tested after done(), so the condition is tried at least once even with zero seconds.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes, unsigned mode)
{
    {
        // The inner block closes the stream, so the bytes are written out before the mode is set;
        // chmod also makes the mode independent of the umask.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    ::chmod(path.c_str(), mode);
}

std::vector<std::string> list_dir(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string mode_of(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return {};
    char text[8];
    // The mask drops the file type bits: 0100755 prints as "755".
    std::snprintf(text, sizeof text, "%o", st.st_mode & 07777);
    return text;
}

std::string fake_player(const std::string& log, bool call_back)
{
    // Started through a descriptor, the script is $0 as /dev/fd/N: its own
    // path is where that leads.
    std::string s = "#!/bin/sh\n"
                    "log='" + log + "'\n"
                    "self=$(readlink -f \"$0\")\n"
                    "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; echo \"$self\"; pwd;\n"
                    "  echo \"$VORLIN_UNPACKED_PLAYER\"; stat -c %a \"$self\"; stat -c %a \"$(dirname \"$self\")\"; } > \"$log.part\"\n"
                    "cp \"$0\" \"$log.copy\"\n";
    if (call_back) s += "\"$1\" -d\n";
    s += "mv \"$log.part\" \"$log\"\n";
    return s;
}

} // namespace stubtest
