#pragma once
// How far `vorlin --render` goes. A card is outside input: two pictures with
// `>delay 0.01` make a hundred frames a virtual second, and a loop of
// messages can repeat one box thousands of times a second, so a render is
// bounded in time, in pictures written and in what it prints:
//   - --until is at most `default_max_until_seconds` unless --max-until
//     raises the bound (to at most `highest_until_seconds`);
//   - the render stops, saying so, when `default_max_frames` pictures are written
//     (frames and printed pages), unless --max-frames raises the cap;
//   - a message is printed when first shown; shown again, it is only
//     counted, and at the end of the render its count follows
//     ("caption: text (4001 times)"), as --build counts; at most
//     `max_distinct_messages` different messages are printed, the rest only
//     counted.

#include "platform/message_box.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

inline constexpr std::uint32_t default_until_seconds = 120;
inline constexpr std::uint32_t default_max_until_seconds = 600;
inline constexpr std::size_t default_max_frames = 20000;
// What --max-until may raise the bound to: a day of virtual time.
inline constexpr std::uint32_t highest_until_seconds = 86400;
inline constexpr std::size_t max_distinct_messages = 1000;

// While one lives, every message box goes through it to the handler that
// was installed before: a question and a message not seen before at once,
// a message seen before only counted. The destructor hands on the counts.
class RenderMessages {
public:
    RenderMessages();
    ~RenderMessages();
    RenderMessages(const RenderMessages&) = delete;
    RenderMessages& operator=(const RenderMessages&) = delete;

private:
    struct Seen {
        platform::BoxRecord box;
        int count = 1;
    };
    platform::Answer take(const platform::BoxRecord& box);

    platform::BoxHandler previous_;
    std::vector<Seen> seen_;
    std::size_t not_shown_ = 0;   // messages past max_distinct_messages
};

} // namespace shell
