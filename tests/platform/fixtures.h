#pragma once
// A dialog procedure that records what it receives, for the headless tests.
#include "platform/messages.h"

#include <functional>
#include <string>
#include <vector>

// A message as its numbers: its kind (msg::*), the identifier, code or
// flags it carries (timer, command, system command, key, character, mouse
// keys, size kind, owner-drawn control) and the pair or value beside them
// (position or size as make_lparam, a command's notification in the high
// half, the init value).
struct Received {
    unsigned message;
    platform::WParam wparam;
    platform::LParam lparam;
};

inline Received numbers_of(const platform::Message& message)
{
    namespace event = platform::event;
    using platform::make_lparam;
    using platform::WParam;
    Received r{platform::message_id(message), 0, 0};
    if (const auto* e = platform::as<event::Init>(message)) r.lparam = e->value;
    if (const auto* e = platform::as<event::Move>(message)) r.lparam = make_lparam(e->client_origin.x, e->client_origin.y);
    if (const auto* e = platform::as<event::Size>(message)) {
        r.wparam = e->kind;
        r.lparam = make_lparam(e->client.width, e->client.height);
    }
    if (const auto* e = platform::as<event::Timer>(message)) r.wparam = e->id;
    if (const auto* e = platform::as<event::Command>(message)) {
        r.wparam = static_cast<WParam>(e->id);
        r.lparam = make_lparam(0, static_cast<int>(e->notification));
    }
    if (const auto* e = platform::as<event::SysCommand>(message)) r.wparam = e->id;
    if (const auto* e = platform::as<event::Key>(message)) r.wparam = e->code;
    if (const auto* e = platform::as<event::Character>(message)) r.wparam = e->code;
    if (const auto* e = platform::as<event::Mouse>(message)) {
        r.wparam = e->keys;
        r.lparam = make_lparam(e->at.x, e->at.y);
    }
    if (const auto* e = platform::as<event::DrawItem>(message)) r.wparam = static_cast<WParam>(e->item.control);
    if (const auto* e = platform::as<event::MeasureItem>(message)) r.wparam = static_cast<WParam>(e->item.control);
    return r;
}

class Recorder {
public:
    // What the procedure answers, and anything it does, per message.
    std::function<platform::Result(platform::Window, const platform::Message&)> on;
    std::vector<Received> got;

    platform::DialogProc proc()
    {
        return [this](platform::Window w, const platform::Message& m) -> platform::Result {
            got.push_back(numbers_of(m));
            return on ? on(w, m) : 0;
        };
    }
    std::vector<Received> of(unsigned message) const
    {
        std::vector<Received> out;
        for (const auto& r : got)
            if (r.message == message) out.push_back(r);
        return out;
    }
};
