#pragma once
// Hands a fuzz input to the readers as a file, the way they meet pictures.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "platform/message_box.h"

namespace fuzzing {

inline std::string input_path(const char* extension)
{
    const std::string name = "vorlin-fuzz-" + std::to_string(::getpid()) + extension;
    return (std::filesystem::temp_directory_path() / name).string();
}

inline std::string write_input(const std::uint8_t* data, std::size_t size, const char* extension)
{
    const std::string path = input_path(extension);
    platform::write_whole_file(path, std::string_view(reinterpret_cast<const char*>(data), size));
    return path;
}

// Boxes are answered without showing them; OK keeps a decoder going past a
// bad code, which is the longer path.
inline void answer_boxes_ok()
{
    static const bool once = [] {
        platform::set_box_handler([](const platform::BoxRecord&) { return platform::Answer::ok; });
        return true;
    }();
    (void)once;
}

} // namespace fuzzing
