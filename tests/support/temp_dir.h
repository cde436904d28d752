#pragma once
// A fresh folder for one test under the temporary directory (the test
// presets point TMPDIR into the build tree), removed with all it holds.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// The name of a new folder "<prefix>-XXXXXX" made under the temporary
// directory; empty when it could not be made.
inline std::string make_temp_dir(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "vorlin") : path_(make_temp_dir(prefix)) {}
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace test_support
