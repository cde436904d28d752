// SZDD expansion and compression.
#include "platform/szdd.h"

#include <algorithm>
#include <array>
#include <limits>

namespace platform::szdd {
namespace {

constexpr std::array<std::uint8_t, 8> magic = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
constexpr std::uint8_t mode_a = 0x41;

// A reference may reach back this far. A byte-by-byte expander could reach
// the full ring, but staying a match length short of it means no expander,
// however it copies, reads a byte the same reference has just overwritten.
constexpr std::size_t max_distance = ring_size - max_match;
// Candidates tried per position: enough for a near-best match on program
// files, bounded so a file of one repeated pattern stays fast.
constexpr int max_chain = 256;
constexpr std::size_t hash_size = 1 << 15;

std::uint32_t read_le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

Expanded refuse(std::string why)
{
    Expanded e;
    e.error = std::move(why);
    return e;
}

} // namespace

bool is_szdd(std::span<const std::uint8_t> data)
{
    return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin());
}

std::uint32_t stated_length(std::span<const std::uint8_t> data)
{
    if (data.size() < header_size || !is_szdd(data)) return 0;
    return read_le32(data.data() + 10);
}

Expanded expand(std::span<const std::uint8_t> data, std::size_t limit)
{
    if (data.size() < header_size)
        return refuse("SZDD head is short: " + std::to_string(data.size()) + " of 14 bytes");
    if (!is_szdd(data)) return refuse("not an SZDD file (the magic bytes are missing)");
    if (data[8] != mode_a) return refuse("unknown SZDD compression mode " + std::to_string(data[8]));
    const std::uint32_t length = read_le32(data.data() + 10);
    if (length > limit)
        return refuse("SZDD file states " + std::to_string(length) + " bytes, more than the " +
                      std::to_string(limit) + " allowed");

    Expanded e;
    // Eight references of 18 bytes per 17 input bytes is the most the data
    // can yield, so a stated length the data cannot reach reserves no more.
    const std::size_t reachable = (data.size() - header_size) / 17 * 144 + 144;
    e.bytes.reserve(std::min<std::size_t>(length, reachable));
    std::array<std::uint8_t, ring_size> ring;
    ring.fill(0x20);
    std::size_t pos = ring_start;
    std::size_t in = header_size;
    auto put = [&](std::uint8_t c) {
        e.bytes.push_back(c);
        ring[pos] = c;
        pos = (pos + 1) & (ring_size - 1);
    };

    while (e.bytes.size() < length && in < data.size()) {
        const std::uint8_t flags = data[in++];
        for (int bit = 0; bit < 8 && e.bytes.size() < length; ++bit) {
            if (flags & (1u << bit)) {
                if (in >= data.size()) break;
                put(data[in++]);
            } else {
                if (in + 2 > data.size()) { in = data.size(); break; }
                const std::uint8_t lo = data[in], hi = data[in + 1];
                in += 2;
                std::size_t from = lo | std::size_t(hi & 0xF0) << 4;
                const std::size_t count = std::size_t(hi & 0x0F) + min_match;
                for (std::size_t k = 0; k < count && e.bytes.size() < length; ++k) {
                    put(ring[from]);
                    from = (from + 1) & (ring_size - 1);
                }
            }
        }
    }
    if (e.bytes.size() < length)
        return refuse("SZDD data ends after " + std::to_string(e.bytes.size()) + " of " +
                      std::to_string(length) + " bytes");
    e.ok = true;
    return e;
}

std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data, char missing_char)
{
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) return {};
    const std::size_t n = data.size();

    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    out.push_back(mode_a);
    out.push_back(static_cast<std::uint8_t>(missing_char));
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
    if (n == 0) return out;

    // The history the expander starts with is a ring of spaces, so the
    // input is searched as if a ring's worth of spaces came before it:
    // virtual index v holds a space for v < ring_size and data[v - ring_size]
    // after that, and lives at ring position (v - 16) mod 4096.
    const std::size_t total = ring_size + n;
    auto at = [&](std::size_t v) -> std::uint8_t { return v < ring_size ? 0x20 : data[v - ring_size]; };
    auto hash = [&](std::size_t v) {
        return ((std::size_t(at(v)) << 10) ^ (std::size_t(at(v + 1)) << 5) ^ at(v + 2)) & (hash_size - 1);
    };
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> head(hash_size, none);
    std::vector<std::size_t> prev(ring_size, none);
    auto insert = [&](std::size_t v) {
        const std::size_t h = hash(v);
        prev[v & (ring_size - 1)] = head[h];
        head[h] = v;
    };

    // The longest match at every input position, then the cheapest way
    // through them: a literal costs 9 bits, a reference 17, whatever its length.
    std::vector<std::uint8_t> match_len(n, 0);
    std::vector<std::uint16_t> match_pos(n, 0);
    for (std::size_t v = 0; v < ring_size && v + min_match <= total; ++v) insert(v);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = ring_size + i;
        const std::size_t room = std::min(max_match, n - i);
        if (room >= min_match) {
            std::size_t best = 0, best_from = 0;
            int tries = max_chain;
            for (std::size_t c = head[hash(v)]; c != none && v - c <= max_distance && tries-- > 0;
                 c = prev[c & (ring_size - 1)]) {
                std::size_t len = 0;
                while (len < room && at(c + len) == at(v + len)) ++len;
                if (len > best) {
                    best = len;
                    best_from = c;
                    if (len == room) break;
                }
            }
            if (best >= min_match) {
                match_len[i] = static_cast<std::uint8_t>(best);
                match_pos[i] = static_cast<std::uint16_t>((best_from - 16) & (ring_size - 1));
            }
        }
        if (v + min_match <= total) insert(v);
    }

    std::vector<std::uint32_t> cost(n + 1, 0);
    std::vector<std::uint8_t> take(n, 1);  // 1: a literal; 3 to 18: a reference of that length
    for (std::size_t i = n; i-- > 0;) {
        cost[i] = 9 + cost[i + 1];
        take[i] = 1;
        for (std::size_t len = min_match; len <= match_len[i]; ++len) {
            const std::uint32_t c = 17 + cost[i + len];
            if (c <= cost[i]) {
                cost[i] = c;
                take[i] = static_cast<std::uint8_t>(len);
            }
        }
    }

    std::size_t flag_at = 0;
    int items = 8;
    for (std::size_t i = 0; i < n;) {
        if (items == 8) {
            flag_at = out.size();
            out.push_back(0);
            items = 0;
        }
        if (take[i] == 1) {
            out[flag_at] |= static_cast<std::uint8_t>(1u << items);
            out.push_back(data[i]);
            i += 1;
        } else {
            const std::size_t p = match_pos[i];
            out.push_back(static_cast<std::uint8_t>(p & 0xFF));
            out.push_back(static_cast<std::uint8_t>(((p >> 4) & 0xF0) | (take[i] - min_match)));
            i += take[i];
        }
        ++items;
    }
    return out;
}

} // namespace platform::szdd
