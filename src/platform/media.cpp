/*
 * Passes media commands to one replaceable handler and cuts the text that comes back to the
 * caller's limit. The handler is shared by the whole process and is empty until one is set. A
 * recorder takes its place for its own lifetime, noting each command and answering from its rules
 * or through the handler it replaced. Nested recorders must therefore be destroyed in reverse
 * order.
 */
#include "platform/media.h"

#include <strings.h>

#include <utility>

namespace platform {

namespace {

MediaHandler& handler()
{
    static MediaHandler h;
    return h;
}

std::string cut(std::string s, std::size_t max_chars)
{
    if (s.size() > max_chars) s.resize(max_chars);
    return s;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix)
{
    // The size test comes first because the views need not be terminated, and strncasecmp could
    // read past a shorter one.
    return s.size() >= prefix.size() && ::strncasecmp(s.data(), prefix.data(), prefix.size()) == 0;
}

} // namespace

MediaReply media_command(std::string_view command, std::size_t reply_chars)
{
    MediaReply r = handler() ? handler()(command) : MediaReply{media_error::no_device, {}};
    // Scripted and no_device replies are cut too; "true" with a limit of 2 becomes "tr".
    r.text = cut(std::move(r.text), reply_chars);
    return r;
}

std::string media_error_text(unsigned error, std::size_t max_chars)
{
    const char* text = "Unknown media error.";
    switch (error) {
    case media_error::none: text = "The specified command was carried out."; break;
    case media_error::unknown_command: text = "The media command is not recognised."; break;
    case media_error::missing_parameter: text = "The media command needs a file name."; break;
    case media_error::file_not_found: text = "The media file cannot be found."; break;
    case media_error::cannot_play_type: text = "This kind of media file cannot be played."; break;
    case media_error::no_device: text = "No audio device is available."; break;
    case media_error::play_failed: text = "The media file could not be played."; break;
    default: break;
    }
    return cut(text, max_chars);
}

void set_media_handler(MediaHandler h) { handler() = std::move(h); }

MediaRecorder::MediaRecorder() : before_(handler())
{
    // The handler holds this object's address, so it must not outlive the recorder; the destructor
    // replaces it.
    set_media_handler([this](std::string_view command) {
        commands_.emplace_back(command);
        // The first matching rule wins, so register a longer prefix before a shorter one that
        // covers it.
        for (const auto& rule : rules_)
            if (starts_with_nocase(command, rule.prefix)) return rule.reply;
        return before_ ? before_(command) : MediaReply{media_error::no_device, {}};
    });
}

MediaRecorder::~MediaRecorder() { set_media_handler(std::move(before_)); }

void MediaRecorder::answer(std::string prefix, MediaReply reply)
{
    rules_.push_back({std::move(prefix), std::move(reply)});
}

} // namespace platform
