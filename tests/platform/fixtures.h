#pragma once
// A dialog procedure that records what it receives, for the headless tests.
#include "platform/messages.h"

#include <functional>
#include <string>
#include <vector>

struct Received {
    unsigned message;
    platform::WParam wparam;
    platform::LParam lparam;
};

class Recorder {
public:
    // What the procedure answers, and anything it does, per message.
    std::function<platform::Result(platform::Window, unsigned, platform::WParam, platform::LParam)> on;
    std::vector<Received> got;

    platform::DialogProc proc()
    {
        return [this](platform::Window w, unsigned m, platform::WParam wp, platform::LParam lp) -> platform::Result {
            got.push_back({m, wp, lp});
            return on ? on(w, m, wp, lp) : 0;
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
