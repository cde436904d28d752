#include "cardfile/encode_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cardfile/build_state.h"
#include "cardfile/card_format.h"
#include "cardfile/unpack_limits.h"
#include "codecs/lzw_encoder.h"
#include "language/playlist_line.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace cardfile {

namespace {

unsigned workers_set = 0;
bool workers_given = false;

EncodePool*& active_pool()
{
    static EncodePool* pool = nullptr;
    return pool;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The file a worker reads; not open when it is not a regular file or cannot
// be opened (a pipe or a device would never end).
platform::File open_input(const std::string& path)
{
    const std::string resolved = platform::resolve_path(path);
    if (!platform::is_regular_file(resolved)) return {};
    return platform::File::open_read(resolved);
}

} // namespace

void set_encode_workers(unsigned workers)
{
    workers_set = workers;
    workers_given = true;
}

unsigned encode_workers()
{
    if (workers_given) return workers_set;
    // A worker sharing the writer's core would slow the thread every other
    // one waits for.
    return std::max(2u, std::thread::hardware_concurrency()) - 1;
}

// The program's worker threads and the lock every pool shares: the pool
// being served, and the writer waiting on it, are one at a time.
struct EncodeWorkers {
    std::mutex mutex;
    std::condition_variable_any work;   // workers wait here for a file they may start
    std::condition_variable done;       // the writer waits here for the file it takes
    EncodePool* serving = nullptr;
    std::vector<std::jthread> threads;  // last: they end first

    // A job of the pool served that one more worker may start, or none.
    std::optional<std::size_t> startable() const
    {
        if (!serving || serving->running_ >= serving->workers_) return std::nullopt;
        const std::size_t i = serving->next_job();
        if (i >= serving->jobs_.size()) return std::nullopt;
        return i;
    }

    void serve(std::stop_token stop)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            std::optional<std::size_t> job;
            if (!work.wait(lock, stop, [&] { return (job = startable()).has_value(); })) return;
            serving->run(*job, lock);
        }
    }

    void ensure_threads(unsigned n)
    {
        while (threads.size() < n) threads.emplace_back([this](std::stop_token stop) { serve(stop); });
    }
};

EncodeWorkers& encode_workers_shared()
{
    static EncodeWorkers workers;
    return workers;
}

EncodePool::EncodePool(std::vector<std::string> paths, unsigned workers, std::size_t ahead_cap, std::size_t keep_cap)
    : ahead_cap_(ahead_cap), keep_cap_(keep_cap), workers_(std::max(1u, workers))
{
    for (std::string& p : paths) jobs_.push_back(Job{std::move(p), State::queued, 0, nullptr});
    EncodeWorkers& shared = encode_workers_shared();
    std::lock_guard lock(shared.mutex);
    shared.ensure_threads(static_cast<unsigned>(std::min<std::size_t>(workers_, std::max<std::size_t>(1, jobs_.size()))));
    before_ = shared.serving;
    shared.serving = this;
    shared.work.notify_all();
}

EncodePool::~EncodePool()
{
    EncodeWorkers& shared = encode_workers_shared();
    std::unique_lock lock(shared.mutex);
    // No worker starts another of these files; those running end first.
    for (Job& job : jobs_)
        if (job.state == State::queued) job.state = State::abandoned;
    shared.done.wait(lock, [this] { return running_ == 0; });
    shared.serving = before_;
    // Idle workers sleep on; only a pool still being served has work for them.
    if (before_) shared.work.notify_all();
}

std::size_t EncodePool::next_job() const
{
    // The next file the writer waits for may always start, so the cap never
    // holds the build up; any file after it only within the cap.
    bool next_for_writer = true;
    for (std::size_t i = cursor_; i < jobs_.size(); ++i) {
        switch (jobs_[i].state) {
        case State::queued: return next_for_writer || ahead_ < ahead_cap_ ? i : jobs_.size();
        case State::running: next_for_writer = false; break;
        case State::ready:
        case State::kept: break;
        case State::abandoned: return jobs_.size();
        }
    }
    return jobs_.size();
}

void EncodePool::run(std::size_t i, std::unique_lock<std::mutex>& lock)
{
    EncodeWorkers& shared = encode_workers_shared();
    Job& job = jobs_[i];
    job.state = State::running;
    ++running_;
    const std::string path = job.path;
    if (shared.startable()) shared.work.notify_one();   // one more may start as well
    lock.unlock();
    platform::File in = open_input(path);
    std::shared_ptr<EncodedFile> result;
    // A file too large for a card is refused by the writer; it is not read.
    if (in && in.size() <= default_unpack_limits.per_file) {
        result = std::make_shared<EncodedFile>();
        result->input_size = in.size();
        lock.lock();
        job.size = static_cast<std::size_t>(std::max<std::int64_t>(0, result->input_size));
        ahead_ += job.size;
        lock.unlock();
        // Most files shrink: room for the whole file spares the copies of a
        // growing stream.
        result->stream.reserve(job.size + 64);
        // A stream that grows to the size of the file stored is not written:
        // the encoding stops there (a sound, say, rarely shrinks).
        const auto stored = static_cast<std::size_t>(stored_form_size(result->input_size));
        bool finished = true;
        result->reads = codecs::lzw_encode_to_memory(in, result->stream, stored, &finished);
        if (!finished) {
            result->shrinks = false;
            result->stream = {};
        }
    }
    lock.lock();
    ++encodings_;
    --running_;
    job.result = std::move(result);
    job.state = State::ready;
    // Passed over by the writer while it ran: not needed in this pass.
    if (i < cursor_) release(job);
    shared.done.notify_all();
    if (shared.startable()) shared.work.notify_one();
}

// A file the writer is done with in this pass: kept for the next one while
// the kept streams fit, else dropped and queued again.
void EncodePool::release(Job& job)
{
    ahead_ -= job.size;
    job.size = 0;
    const std::size_t bytes = job.result ? job.result->stream.size() : 0;
    if (job.result && kept_ + bytes <= keep_cap_) {
        kept_ += bytes;
        job.state = State::kept;
        return;
    }
    job.result = nullptr;
    job.state = State::queued;
}

std::shared_ptr<const EncodedFile> EncodePool::take(std::string_view path)
{
    EncodeWorkers& shared = encode_workers_shared();
    std::unique_lock lock(shared.mutex);
    std::size_t found = cursor_;
    while (found < jobs_.size() && jobs_[found].path != path) ++found;
    if (found == jobs_.size()) return nullptr;
    for (std::size_t i = cursor_; i < found; ++i)
        if (jobs_[i].state == State::ready) release(jobs_[i]);
    cursor_ = found;
    Job& job = jobs_[found];
    // A file no worker has started yet (they are all busy, or not awake
    // yet) is encoded here rather than waited for.
    if (job.state == State::queued) run(found, lock);
    shared.done.wait(lock, [&] { return job.state == State::ready || job.state == State::kept; });
    cursor_ = found + 1;
    std::shared_ptr<const EncodedFile> result = job.result;
    if (job.state == State::ready) release(job);
    // What was held ahead may let another file start; a wake-up with
    // nothing to start would only cost this thread.
    if (shared.startable()) shared.work.notify_one();
    return result;
}

void EncodePool::rewind()
{
    EncodeWorkers& shared = encode_workers_shared();
    std::lock_guard lock(shared.mutex);
    cursor_ = 0;
    shared.work.notify_all();
}

std::size_t EncodePool::encodings() const
{
    std::lock_guard lock(encode_workers_shared().mutex);
    return encodings_;
}

std::vector<std::string> files_to_compress(const PlaylistLines& playlist)
{
    std::vector<std::string> paths;
    if (build_state().preview) return paths;
    IncludedFiles seen;
    for (const std::string& written : playlist.lines()) {
        std::string line = written;
        language::upper_case_before_quote(line);
        if (language::classify_line(line) != language::LineKind::file || seen.find(line) >= 0) continue;
        if (!seen.add(line)) break;   // the build stops at the hundredth file
        if (line.size() < 3) continue;
        const std::string_view tag = std::string_view(line).substr(line.size() - 3);
        if (tag == "GIF" || !is_safe_tag(tag) || !is_letter(tag[0])) continue;
        paths.push_back(source_path(line));
    }
    return paths;
}

ActiveEncodePool::ActiveEncodePool(EncodePool* pool) : before_(active_pool()) { active_pool() = pool; }

ActiveEncodePool::~ActiveEncodePool() { active_pool() = before_; }

std::shared_ptr<const EncodedFile> take_encoded(std::string_view path)
{
    return active_pool() ? active_pool()->take(path) : nullptr;
}

void rewind_encoded()
{
    if (active_pool()) active_pool()->rewind();
}

} // namespace cardfile
