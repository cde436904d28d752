/*
 * Reads a source file whole, expands it in memory if needed, and writes the result to the target.
 * The target is not touched until reading and expanding have succeeded. The number returned is the
 * size written, which for a compressed source is the expanded size.
 */
#include "installer/file_copy.h"

#include "installer/script_paths.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/szdd.h"

#include <span>
#include <vector>

namespace installer {

std::string copy_status(std::string_view target, std::string_view source)
{
    // Goes by the name alone, whereas copy_file decides by the content, so the text and the action
    // can differ.
    const bool compressed = !source.empty() && source.back() == '_';
    return (compressed ? "Expanding: " : "Copying: ") + host_path_for_writing(target);
}

std::optional<std::uint64_t> copy_file(std::string_view target, std::string_view source,
                                       const std::function<void(std::string_view)>& status)
{
    if (status) status(copy_status(target, source));
    const std::string source_path = host_path(source);
    const auto data = platform::is_regular_file(source_path) ? platform::read_whole_file(source_path) : std::nullopt;
    if (!data) {
        platform::message_box(source, "Unable to find file:", platform::box::ok);
        return std::nullopt;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
    std::string_view content = *data;
    // Declared out here because `content` may point into its bytes until the write is done.
    platform::szdd::Expanded expanded;
    if (platform::szdd::is_szdd(bytes)) {
        expanded = platform::szdd::expand(bytes, max_expanded_bytes);
        if (!expanded.ok) {
            platform::message_box(std::string(source) + ": " + expanded.error, "Unable to expand file:",
                                  platform::box::ok | platform::box::icon_stop);
            return std::nullopt;
        }
        content = std::string_view(reinterpret_cast<const char*>(expanded.bytes.data()), expanded.bytes.size());
    }

    const std::string target_path = host_path_for_writing(target);
    platform::PendingFile out;
    // The order matters: a failed begin or write stops the chain before commit puts the file in
    // place.
    if (!out.begin(target_path) || !out.file().write_all(content) || !out.commit()) {
        platform::message_box(target, "Unable to create file", platform::box::ok | platform::box::icon_exclamation);
        return std::nullopt;
    }
    // The literal is split because "\x7fE" would read the E as another hex digit.
    const bool program = content.size() >= 4 && content.substr(0, 4) == "\x7f" "ELF";
    platform::set_runnable(target_path, program);
    return content.size();
}

} // namespace installer
