#include "webview/task_pool.h"

#include <pthread.h>

#include <chrono>
#include <thread>

namespace webview {

namespace {
thread_local ThreadPool* current_pool = nullptr;
constexpr auto kIdleTimeout = std::chrono::seconds(10);
}  // namespace

struct ThreadPool::Shared {
    std::string name;
    std::size_t max_threads;
    mutable std::mutex mutex;
    std::condition_variable work_ready;
    std::deque<std::function<void()>> queue;
    std::size_t threads = 0;  // alive
    std::size_t idle = 0;     // waiting for work
    std::size_t waiting = 0;  // inside blocking_section
    bool stopped = false;

    // Busy threads may reach max_threads; threads parked in a blocking
    // section do not count.
    bool may_add_thread() const { return threads - waiting < max_threads; }
};

namespace {

void worker_loop(std::shared_ptr<ThreadPool::Shared> shared, ThreadPool* pool) {
    current_pool = pool;
    std::unique_lock lock(shared->mutex);
    for (;;) {
        ++shared->idle;
        bool woke = shared->work_ready.wait_for(lock, kIdleTimeout,
                                                [&] { return shared->stopped || !shared->queue.empty(); });
        --shared->idle;
        if (shared->stopped || !woke) break;
        auto job = std::move(shared->queue.front());
        shared->queue.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // release captures outside the lock
        lock.lock();
    }
    --shared->threads;
}

}  // namespace

ThreadPool::ThreadPool(std::string name, std::size_t max_threads) : shared_(std::make_shared<Shared>()) {
    shared_->name = std::move(name);
    shared_->max_threads = max_threads == 0 ? 1 : max_threads;
}

ThreadPool::~ThreadPool() {
    std::lock_guard lock(shared_->mutex);
    shared_->stopped = true;
    shared_->queue.clear();
    shared_->work_ready.notify_all();
}

void ThreadPool::submit(std::function<void()> job) {
    std::unique_lock lock(shared_->mutex);
    if (shared_->stopped) return;
    shared_->queue.push_back(std::move(job));
    if (shared_->idle >= shared_->queue.size() || !shared_->may_add_thread()) {
        shared_->work_ready.notify_one();
        return;
    }
    ++shared_->threads;
    lock.unlock();
    std::thread thread(worker_loop, shared_, this);
    pthread_setname_np(thread.native_handle(), shared_->name.substr(0, 15).c_str());
    thread.detach();
}

ThreadPool* ThreadPool::current() { return current_pool; }

void ThreadPool::blocking_section(const std::function<void()>& wait) {
    bool spawn = false;
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->waiting;
        spawn = !shared_->queue.empty() && shared_->idle == 0 && !shared_->stopped;
        if (spawn) ++shared_->threads;
    }
    if (spawn) {
        std::thread thread(worker_loop, shared_, this);
        thread.detach();
    }
    wait();
    std::lock_guard lock(shared_->mutex);
    --shared_->waiting;
}

std::size_t ThreadPool::thread_count() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->threads;
}

}  // namespace webview
