#pragma once
// Two 8-bit colour indices turned into two colours with one lookup, for the
// pictures of a card that share their colours (the frames of an animation,
// the pictures after a card palette).

#include <array>
#include <cstdint>
#include <memory>

#include "platform/surface.h"

namespace codecs {

using ColourTable = std::array<platform::Colour, 256>;

class ColourPairs {
public:
    // The pair table of `colours`, or null while it does not pay: it is made
    // the second time in a row the same colours are drawn, since making it
    // costs about as much as drawing one picture with single lookups.
    const std::uint64_t* table_for(const ColourTable& colours);

private:
    ColourTable last_{};
    bool last_known_ = false;
    bool made_ = false;
    std::unique_ptr<std::uint64_t[]> pairs_;
};

} // namespace codecs
