#include "platform/release_behind.h"

#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// At most this many descriptors wait; past it the caller closes its own.
// A tight loop of replaced files (a fuzzer, a batch of builds) on a busy
// disk would otherwise hold descriptors faster than they are let go, up
// to the process's limit.
constexpr std::size_t max_waiting = 32;

// One thread for the program, started with the first descriptor; the
// descriptors wait in a queue and are all closed before the program ends.
class ReleaseThread {
public:
    void post(int fd)
    {
        {
            std::unique_lock lock(mutex_);
            if (queue_.size() >= max_waiting) {
                lock.unlock();
                ::close(fd);
                return;
            }
            queue_.push_back(fd);
            if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
        }
        ready_.notify_one();
    }

    void wait_idle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !closing_; });
    }

    ~ReleaseThread()
    {
        if (thread_.joinable()) {
            thread_.request_stop();
            thread_.join();
        }
    }

private:
    void serve(std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        // Stops only once the queue is empty.
        while (ready_.wait(lock, stop, [this] { return !queue_.empty(); })) {
            const int fd = queue_.front();
            queue_.pop_front();
            closing_ = true;
            lock.unlock();
            ::close(fd);
            lock.lock();
            closing_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::condition_variable idle_;
    std::deque<int> queue_;
    bool closing_ = false;
    std::jthread thread_;   // last: it ends before the queue goes
};

ReleaseThread& release_thread()
{
    static ReleaseThread thread;
    return thread;
}

} // namespace

void close_behind(int fd)
{
    if (fd >= 0) release_thread().post(fd);
}

void wait_for_closes_behind() { release_thread().wait_idle(); }

} // namespace platform
