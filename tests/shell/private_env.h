/*
 * Builds a throwaway folder holding a Windows directory and a work directory, points VORLIN_INI
 * and VORLIN_WINDIR at it and makes the work directory current. The variables and the current
 * directory belong to the whole process, so two objects alive at once would overwrite each other's
 * settings.
 */
#pragma once
// Each test gets its own settings file and Windows directory in a fresh
// temporary folder, removed again afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace shell_test {

class PrivateEnv {
public:
    PrivateEnv()
    {
        // mkdtemp replaces the six X in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlin-shell-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ / "windows");
        std::filesystem::create_directories(dir_ / "work");
        ::setenv("VORLIN_INI", ini().c_str(), 1);
        ::setenv("VORLIN_WINDIR", windir().c_str(), 1);
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_ / "work");
    }
    ~PrivateEnv()
    {
        // Leave the folder before it is deleted, or the process would stand in a removed
        // directory.
        std::filesystem::current_path(old_cwd_);
        ::unsetenv("VORLIN_INI");
        ::unsetenv("VORLIN_WINDIR");
        // With an error code remove_all reports failure instead of throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PrivateEnv(const PrivateEnv&) = delete;
    PrivateEnv& operator=(const PrivateEnv&) = delete;

    std::filesystem::path dir() const { return dir_; }
    std::string ini() const { return (dir_ / "win.ini").string(); }
    std::string windir() const { return (dir_ / "windows").string(); }
    std::filesystem::path work() const { return dir_ / "work"; }

private:
    std::filesystem::path dir_;
    std::filesystem::path old_cwd_;
};

} // namespace shell_test
