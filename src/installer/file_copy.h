#pragma once
// Copying a distribution file into place. A file in the SZDD format (its
// name ends with "_" by the naming rule of compressed distribution files)
// is expanded; any other is copied as it is. The target is written beside
// its place and renamed there, so a failed copy leaves the file before it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

// The most bytes one expanded file may have.
inline constexpr std::size_t max_expanded_bytes = std::size_t{1} << 30;

// The status text while `source` is copied to `target`: "Expanding: " or
// "Copying: " and the target as this system names it (slashes, the home
// folder for a drive letter), as the user will find it.
std::string copy_status(std::string_view target, std::string_view source);

// Copies `source` to `target` (script paths). The status goes to `status`
// first; a failure shows its message and gives nullopt. A program (a file
// that starts with the ELF header) is given its execute bits, since the
// distribution's compressed files keep no modes.
std::optional<std::uint64_t> copy_file(std::string_view target, std::string_view source,
                                       const std::function<void(std::string_view)>& status);

} // namespace installer
