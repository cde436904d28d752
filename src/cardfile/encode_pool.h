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
//
// The worker threads belong to an EncodeWorkers object that whoever runs
// builds owns (the batch command, the composer) and hands to each build, so
// that builds after the first do not pay for starting them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cardfile/playlist_lines.h"
#include "codecs/lzw_encoder.h"

namespace cardfile {

// The workers a build uses unless told otherwise: one per core of the
// machine but the one the writing thread keeps busy, and at least one.
unsigned default_encode_workers();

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

class EncodePool;

// Worker threads that encode the files of a build ahead. They are started
// when a pool first needs them and live as long as this object, so a build
// does not pay for starting them and their tables stay in memory; they
// serve one pool at a time, the one made last. A count of 0 makes every
// build encode each file in turn as it writes it, with no pool.
class EncodeWorkers {
public:
    explicit EncodeWorkers(unsigned count = default_encode_workers()) : count_(count) {}
    // Stops the threads and waits for them; every pool it served is gone by then.
    ~EncodeWorkers() = default;
    EncodeWorkers(const EncodeWorkers&) = delete;
    EncodeWorkers& operator=(const EncodeWorkers&) = delete;

    // How many files a pool encodes at once.
    unsigned count() const { return count_; }

private:
    friend class EncodePool;

    // A job of the pool served that one more worker may start, or none.
    std::optional<std::size_t> startable() const;
    void serve(std::stop_token stop);
    void ensure_threads(unsigned n);

    const unsigned count_;
    std::mutex mutex_;
    std::condition_variable_any work_;   // workers wait here for a file they may start
    std::condition_variable done_;       // the writer waits here for the file it takes
    EncodePool* serving_ = nullptr;
    std::vector<std::jthread> threads_;  // last: they end first
};

class EncodePool {
public:
    // Sets `workers` (at least one of its threads) on `paths`, in that order.
    EncodePool(EncodeWorkers& workers, std::vector<std::string> paths, std::size_t ahead_cap = default_ahead_cap,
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

    friend class EncodeWorkers;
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
    EncodeWorkers& shared_;   // the threads and the lock this pool shares with the pools before it
    const unsigned workers_;
    EncodePool* before_ = nullptr;   // the pool served before this one
};

// The files a build of `playlist` compresses, as source paths (names taken
// from `base_dir`), in the order it writes them: each file line met for the
// first time (at most 99 of them) whose name does not end in "GIF" and ends
// in a tag that is compressed. Empty for a preview.
std::vector<std::string> files_to_compress(const PlaylistLines& playlist, std::string_view base_dir, bool preview);

} // namespace cardfile
