// Expands any bytes as an SZDD file under a limit taken from the input, and
// checks what comes out: never past the limit or the stated length, the
// stated length exactly when it succeeds. The same bytes compressed by us
// must come back unchanged.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/szdd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace szdd = platform::szdd;
    const std::span<const std::uint8_t> input(data, size);
    // Byte 0 picks the limit: mostly roomy, sometimes tight.
    const std::size_t limit = size > 0 && data[0] < 32 ? std::size_t(data[0]) * 16 : std::size_t(1) << 20;

    const szdd::Expanded e = szdd::expand(input, limit);
    if (e.bytes.size() > limit) std::abort();
    if (e.ok) {
        if (e.bytes.size() != szdd::stated_length(input)) std::abort();
        if (!e.error.empty()) std::abort();
    } else if (e.error.empty()) {
        std::abort();
    }

    const std::vector<std::uint8_t> packed = szdd::compress(input, 'x');
    const szdd::Expanded back = szdd::expand(packed, size);
    if (!back.ok || back.bytes != std::vector<std::uint8_t>(input.begin(), input.end())) std::abort();
    return 0;
}
