#pragma once
// The console: the program's standard output and standard error, for the
// batch commands' results and messages.

#include <string_view>

namespace platform {

// Writes `text` as it is (no newline added) and flushes it, so lines written
// to both streams arrive in the order they were written. False when not all
// of it could be written.
bool write_stdout(std::string_view text);
bool write_stderr(std::string_view text);

} // namespace platform
