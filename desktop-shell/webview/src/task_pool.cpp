#include "webview/task_pool.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace webview {

namespace {
constexpr auto kIdleTimeout = std::chrono::seconds(10);

void start_std_thread(const std::string& name, std::function<void()> body) {
    std::thread thread(std::move(body));  // std::system_error when none can start
    pthread_setname_np(thread.native_handle(), name.substr(0, 15).c_str());
    thread.detach();
}

// Tells every job that it will not run (outside the pool's lock).
void refuse_all(std::deque<PoolJob> jobs) {
    for (PoolJob& job : jobs) job(false);
}
}  // namespace

struct ThreadPool::Shared {
    std::string name;
    PoolLimits limits;
    ThreadStarter starter;
    mutable std::mutex mutex;
    std::condition_variable work_ready;
    std::deque<PoolJob> queue;
    std::size_t threads = 0;  // started and not yet ended
    std::size_t idle = 0;     // waiting for work
    bool stopped = false;
};

namespace {

void worker_loop(const std::shared_ptr<ThreadPool::Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        ++shared->idle;
        const bool woke = shared->work_ready.wait_for(lock, kIdleTimeout,
                                                      [&] { return shared->stopped || !shared->queue.empty(); });
        --shared->idle;
        if (shared->stopped || !woke) break;
        PoolJob job = std::move(shared->queue.front());
        shared->queue.pop_front();
        lock.unlock();
        try {
            job(true);  // releases its captures before returning
        } catch (...) {
            // A job's own failure is its business; the worker goes on.
        }
        lock.lock();
    }
    --shared->threads;
}

}  // namespace

ThreadPool::ThreadPool(std::string name, PoolLimits limits, ThreadStarter starter)
    : shared_(std::make_shared<Shared>()) {
    shared_->name = std::move(name);
    shared_->limits = {limits.threads == 0 ? 1 : limits.threads, limits.queue == 0 ? 1 : limits.queue};
    shared_->starter = starter ? std::move(starter) : ThreadStarter(start_std_thread);
}

ThreadPool::~ThreadPool() {
    std::deque<PoolJob> dropped;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopped = true;
        dropped.swap(shared_->queue);
        shared_->work_ready.notify_all();
    }
    refuse_all(std::move(dropped));
}

void ThreadPool::submit(PoolJob job) {
    if (!job) return;
    std::unique_lock lock(shared_->mutex);
    if (shared_->stopped || shared_->queue.size() >= shared_->limits.queue) {
        lock.unlock();
        return job(false);
    }
    shared_->queue.push_back(std::move(job));
    if (shared_->idle >= shared_->queue.size() || shared_->threads >= shared_->limits.threads) {
        shared_->work_ready.notify_one();
        return;
    }
    ++shared_->threads;
    lock.unlock();
    try {
        shared_->starter(shared_->name, [shared = shared_] { worker_loop(shared); });
        return;
    } catch (...) {  // std::system_error from std::thread, or a starter's own failure
    }
    lock.lock();
    --shared_->threads;
    // The workers still alive take the queue in turn; with none left, nothing
    // would ever run what waits, so it is refused now.
    if (shared_->threads > 0) return;
    std::deque<PoolJob> dropped;
    dropped.swap(shared_->queue);
    lock.unlock();
    refuse_all(std::move(dropped));
}

PoolLimits ThreadPool::limits() const { return shared_->limits; }

std::size_t ThreadPool::thread_count() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->threads;
}

std::size_t ThreadPool::queued() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->queue.size();
}

}  // namespace webview
