#pragma once
// Forced into every translation unit above the platform (-include, with
// -Werror=deprecated-declarations): the C library's console, file, clock,
// exit and process calls, and std::filesystem, are reached through the
// platform's services, so naming one there fails to compile.
//
// Why deprecation and not `#pragma GCC poison`: poison forbids an identifier
// everywhere, so poisoning `exit` or `time` would also forbid our own names
// (`Command::exit`, `builtin::time`) and break standard headers that mention
// them. Redeclaring the C library's own functions as deprecated marks only
// those functions: every spelling that reaches them (`printf`, `::exit`,
// `std::time`, `&std::exit`) is an error, and any other entity of the same
// name is untouched. The redeclarations take each function's own type
// (decltype), so they always match the C library's. The namespace std copies
// are for clang, which does not carry the mark through `using ::printf;`.
// clang also ignores the mark on a function the C library defines inline
// (vprintf, putchar, getchar when optimising) and on a namespace that a later
// header reopens (std::filesystem); tests/boundary/check-boundary catches those.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wignored-attributes"

#define VORLIN_FORBID(name)                                                                  \
    extern "C" {                                                                             \
    [[deprecated("use the platform's services (src/platform)")]] decltype(::name) name;     \
    }                                                                                        \
    namespace std {                                                                          \
    extern "C" {                                                                             \
    [[deprecated("use the platform's services (src/platform)")]] decltype(::name) name;     \
    }                                                                                        \
    }

// console
VORLIN_FORBID(printf)
VORLIN_FORBID(vprintf)
VORLIN_FORBID(fprintf)
VORLIN_FORBID(vfprintf)
VORLIN_FORBID(puts)
VORLIN_FORBID(fputs)
VORLIN_FORBID(putchar)
VORLIN_FORBID(fputc)
VORLIN_FORBID(putc)
VORLIN_FORBID(perror)
VORLIN_FORBID(getchar)
VORLIN_FORBID(scanf)
// files
VORLIN_FORBID(fopen)
VORLIN_FORBID(freopen)
VORLIN_FORBID(fclose)
VORLIN_FORBID(fread)
VORLIN_FORBID(fwrite)
VORLIN_FORBID(fgets)
VORLIN_FORBID(fgetc)
VORLIN_FORBID(getc)
VORLIN_FORBID(fflush)
VORLIN_FORBID(remove)
VORLIN_FORBID(rename)
VORLIN_FORBID(tmpfile)
VORLIN_FORBID(tmpnam)
// clock
VORLIN_FORBID(time)
VORLIN_FORBID(clock)
VORLIN_FORBID(localtime)
VORLIN_FORBID(gmtime)
VORLIN_FORBID(mktime)
VORLIN_FORBID(timespec_get)
// exit and processes
VORLIN_FORBID(exit)
VORLIN_FORBID(_Exit)
VORLIN_FORBID(quick_exit)
VORLIN_FORBID(abort)
VORLIN_FORBID(atexit)
VORLIN_FORBID(system)

#undef VORLIN_FORBID

#pragma GCC diagnostic pop

namespace std {
namespace [[deprecated("use the platform's file services (platform/file.h, platform/file_system.h)")]] filesystem {
}
} // namespace std
