#include "cardfile/encode_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cardfile/build_state.h"
#include "cardfile/card_format.h"
#include "codecs/lzw_encoder.h"
#include "language/playlist_line.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace cardfile {

namespace {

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

unsigned default_encode_workers()
{
    // A worker sharing the writer's core would slow the thread every other
    // one waits for.
    return std::max(2u, std::thread::hardware_concurrency()) - 1;
}

std::optional<std::size_t> EncodeWorkers::startable() const
{
    if (!serving_ || serving_->running_ >= serving_->workers_) return std::nullopt;
    const std::size_t i = serving_->next_job();
    if (i >= serving_->jobs_.size()) return std::nullopt;
    return i;
}

void EncodeWorkers::serve(std::stop_token stop)
{
    codecs::LzwEncoder encoder;   // this thread's, for every file it encodes
    std::unique_lock lock(mutex_);
    for (;;) {
        std::optional<std::size_t> job;
        if (!work_.wait(lock, stop, [&] { return (job = startable()).has_value(); })) return;
        serving_->run(*job, lock, encoder);
    }
}

void EncodeWorkers::ensure_threads(unsigned n)
{
    while (threads_.size() < n) threads_.emplace_back([this](std::stop_token stop) { serve(stop); });
}

EncodePool::EncodePool(EncodeWorkers& workers, std::vector<std::string> paths, std::size_t ahead_cap,
                       std::size_t keep_cap)
    : ahead_cap_(ahead_cap), keep_cap_(keep_cap), shared_(workers), workers_(std::max(1u, workers.count()))
{
    for (std::string& p : paths) jobs_.push_back(Job{std::move(p), State::queued, 0, nullptr});
    std::lock_guard lock(shared_.mutex_);
    shared_.ensure_threads(static_cast<unsigned>(std::min<std::size_t>(workers_, std::max<std::size_t>(1, jobs_.size()))));
    before_ = shared_.serving_;
    shared_.serving_ = this;
    shared_.work_.notify_all();
}

EncodePool::~EncodePool()
{
    std::unique_lock lock(shared_.mutex_);
    // No worker starts another of these files; those running end first.
    for (Job& job : jobs_)
        if (job.state == State::queued) job.state = State::abandoned;
    shared_.done_.wait(lock, [this] { return running_ == 0; });
    shared_.serving_ = before_;
    // Idle workers sleep on; only a pool still being served has work for them.
    if (before_) shared_.work_.notify_all();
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

void EncodePool::run(std::size_t i, std::unique_lock<std::mutex>& lock, codecs::LzwEncoder& encoder)
{
    Job& job = jobs_[i];
    job.state = State::running;
    ++running_;
    const std::string path = job.path;
    if (shared_.startable()) shared_.work_.notify_one();   // one more may start as well
    lock.unlock();
    platform::File in = open_input(path);
    std::shared_ptr<EncodedFile> result;
    if (in) {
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
        codecs::MemorySink sink(result->stream, stored);
        const codecs::EncodeResult encoded = encoder.encode(in, sink);
        result->reads = encoded.reads;
        if (!encoded.finished) {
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
    shared_.done_.notify_all();
    if (shared_.startable()) shared_.work_.notify_one();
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
    std::unique_lock lock(shared_.mutex_);
    std::size_t found = cursor_;
    while (found < jobs_.size() && jobs_[found].path != path) ++found;
    if (found == jobs_.size()) return nullptr;
    for (std::size_t i = cursor_; i < found; ++i)
        if (jobs_[i].state == State::ready) release(jobs_[i]);
    cursor_ = found;
    Job& job = jobs_[found];
    // A file no worker has started yet (they are all busy, or not awake
    // yet) is encoded here rather than waited for.
    if (job.state == State::queued) {
        if (!writer_encoder_) writer_encoder_ = std::make_unique<codecs::LzwEncoder>();
        run(found, lock, *writer_encoder_);
    }
    shared_.done_.wait(lock, [&] { return job.state == State::ready || job.state == State::kept; });
    cursor_ = found + 1;
    std::shared_ptr<const EncodedFile> result = job.result;
    if (job.state == State::ready) release(job);
    // What was held ahead may let another file start; a wake-up with
    // nothing to start would only cost this thread.
    if (shared_.startable()) shared_.work_.notify_one();
    return result;
}

void EncodePool::rewind()
{
    std::lock_guard lock(shared_.mutex_);
    cursor_ = 0;
    shared_.work_.notify_all();
}

std::size_t EncodePool::encodings() const
{
    std::lock_guard lock(shared_.mutex_);
    return encodings_;
}

std::vector<std::string> files_to_compress(const PlaylistLines& playlist, std::string_view base_dir, bool preview)
{
    std::vector<std::string> paths;
    if (preview) return paths;
    IncludedFiles seen;
    for (const std::string& written : playlist.lines()) {
        std::string line = written;
        language::upper_case_before_quote(line);
        if (language::classify_line(line) != language::LineKind::file || seen.find(line) >= 0) continue;
        if (!seen.add(line)) break;   // the build stops at the hundredth file
        if (line.size() < 3) continue;
        const std::string_view tag = std::string_view(line).substr(line.size() - 3);
        if (tag == "GIF" || !is_safe_tag(tag) || !is_letter(tag[0])) continue;
        paths.push_back(source_path(base_dir, line));
    }
    return paths;
}

} // namespace cardfile
