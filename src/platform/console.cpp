/*
 * Writes text to a standard stream and flushes it at once, reporting success only when both steps
 * worked.
 */
#include "platform/console.h"

#include <cstdio>

namespace platform {

namespace {

bool write_to(std::FILE* stream, std::string_view text)
{
    const bool all = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // The flush stands first in the condition so that it runs even after a short write.
    return std::fflush(stream) == 0 && all;
}

} // namespace

bool write_stdout(std::string_view text) { return write_to(stdout, text); }

bool write_stderr(std::string_view text) { return write_to(stderr, text); }

} // namespace platform
