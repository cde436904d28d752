#pragma once
// Running the stub and self-playing cards as programs, in scratch folders
// with a private runtime folder of their own.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stubtest {

// A fresh folder under the system's temporary folder, removed at the end,
// with a runtime folder (mode 0700) inside for the runs to unpack into.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string runtime() const { return file("runtime"); }

private:
    std::string path_;
};

struct Run {
    int status = -1;        // the exit code; -1 when it did not exit normally
    std::string err;        // what it wrote on stderr
};

// Runs `program` with `args` in `cwd`, with `env` added to the environment,
// and waits for it and for what it started while they keep its stderr open
// (90 seconds at most).
Run run(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
        const std::map<std::string, std::string>& env);

// Starts `program` as run does but returns at once with its process id;
// its stderr goes to `err_file`.
int start(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
          const std::map<std::string, std::string>& env, const std::string& err_file);
// Waits for a started program: its exit code, or -1 when it did not exit
// normally.
int wait_exit(int pid);

// Polls `done` every 20 ms for up to `seconds`; true once it holds.
bool wait_for(const std::function<bool()>& done, double seconds);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes, unsigned mode = 0644);
// The names in a folder, sorted; empty when it cannot be read.
std::vector<std::string> list_dir(const std::string& dir);
// "755" and the like; empty when it does not exist (links are not followed).
std::string mode_of(const std::string& path);

// The fake player: a script that, started, writes to `log` one line each of
// its argument count, its arguments, its own path, its current folder, the
// unpacked-player variable and the modes of its file and folder, and a copy
// of itself to `log`.copy; with `call_back` it then runs its first
// argument with "-d", as the player does at its end.
std::string fake_player(const std::string& log, bool call_back);

} // namespace stubtest
