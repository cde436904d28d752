#pragma once
// Compressing a card's embedded files ahead of writing them, on worker
// threads.
//
// Each file a build compresses is an LZW stream of its own, so a pool of
// workers encodes them side by side, in playlist order, into memory. The
// build still writes the card line by line, and takes each file's encoded
// form from the pool when it reaches it (waiting for it if need be), or
// encodes the file itself as before when the pool has none: the card is the
// same byte for byte as one encoded in turn. Workers show nothing; a file
// they cannot read is left to the writer, which says so where it always
// did, so the messages keep their order too. The progress dots of a file
// are counted when it is written.
//
// Memory stays bounded: no worker starts a file while the files being
// encoded and encoded ahead but not yet written hold ahead_cap input bytes
// or more (one file is always allowed). A file written is kept for a second pass while the kept streams
// stay within keep_cap; a second pass encodes the others again, ahead.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/playlist_lines.h"
#include "codecs/lzw_encoder.h"

namespace cardfile {

// The workers a build uses: one per core of the machine but the one the
// writing thread keeps busy, and at least one, unless set; 0
// makes every build encode each file in turn as it writes it, with no pool.
void set_encode_workers(unsigned workers);
unsigned encode_workers();

inline constexpr std::size_t default_ahead_cap = std::size_t{64} << 20;
inline constexpr std::size_t default_keep_cap = std::size_t{64} << 20;

struct EncodedFile {
    // Sub-blocks and terminator, as the encoder writes them; empty when the
    // encoding was given up because it would not be smaller than the file
    // stored (shrinks is then false).
    std::vector<std::uint8_t> stream;
    bool shrinks = true;
    std::size_t reads = 0;              // reads of 256 bytes the progress line counts
    std::int64_t input_size = 0;        // the size of the file when it was read
};

// The worker threads live as long as the program, so a build does not pay
// for starting them and their tables stay in memory; they serve one pool at
// a time, the one made last.
class EncodePool {
public:
    // Sets `workers` threads (at least one) on `paths`, in that order.
    EncodePool(std::vector<std::string> paths, unsigned workers, std::size_t ahead_cap = default_ahead_cap,
               std::size_t keep_cap = default_keep_cap);
    // Waits for the files being encoded; the workers go back to waiting.
    ~EncodePool();
    EncodePool(const EncodePool&) = delete;
    EncodePool& operator=(const EncodePool&) = delete;

    // The encoded form of the next file named `path` from where the last
    // take stopped (files passed over are not needed in this pass), waiting
    // for it, or encoding it on the calling thread when no worker has
    // started it yet; null when there is none to take or it could not be
    // read.
    std::shared_ptr<const EncodedFile> take(std::string_view path);

    // Starts the walk from the first file again, for the next pass.
    void rewind();

    // How many files the workers have encoded so far (a file encoded twice
    // counts twice).
    std::size_t encodings() const;

private:
    enum class State { queued, running, ready, kept, abandoned };
    struct Job {
        std::string path;
        State state = State::queued;
        std::int64_t size = 0;   // input bytes counted against ahead_cap while running or ready
        std::shared_ptr<const EncodedFile> result;   // null when the file could not be read
    };

    friend struct EncodeWorkers;
    // The first queued file a worker may start now, or jobs_.size().
    std::size_t next_job() const;
    // Runs job i with the lock held on entry and exit, released meanwhile.
    void run(std::size_t i, std::unique_lock<std::mutex>& lock, codecs::LzwEncoder& encoder);
    void release(Job& job);

    std::vector<Job> jobs_;
    std::unique_ptr<codecs::LzwEncoder> writer_encoder_;   // for the files the writer encodes itself
    std::size_t cursor_ = 0;   // the first file the writer may still take in this pass
    std::size_t ahead_ = 0;
    std::size_t kept_ = 0;
    std::size_t encodings_ = 0;
    std::size_t running_ = 0;
    const std::size_t ahead_cap_;
    const std::size_t keep_cap_;
    const unsigned workers_;
    EncodePool* before_ = nullptr;   // the pool served before this one
};

// The files a build of `playlist` compresses, as source paths, in the order
// it writes them: each file line met for the first time (at most 99 of
// them) whose name does not end in "GIF" and ends in a tag that is
// compressed. Empty for a preview. Uses build_state() (base directory,
// preview).
std::vector<std::string> files_to_compress(const PlaylistLines& playlist);

// The pool of the build in progress, for include_file: set for the life of
// an object of this class.
class ActiveEncodePool {
public:
    explicit ActiveEncodePool(EncodePool* pool);
    ~ActiveEncodePool();
    ActiveEncodePool(const ActiveEncodePool&) = delete;
    ActiveEncodePool& operator=(const ActiveEncodePool&) = delete;

private:
    EncodePool* before_;
};

// take and rewind on the active pool; null and nothing without one.
std::shared_ptr<const EncodedFile> take_encoded(std::string_view path);
void rewind_encoded();

} // namespace cardfile
