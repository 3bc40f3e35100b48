// Small thread pools of our own: the async pool for command tasks and the
// blocking pool for jobs that wait on the outside world (files, locks, HTTP).
//
//   auto job = app.spawn_blocking([] { return slow_lookup(); });
//   auto value = job.get();  // from an async task: the pool lends a spare
//                            // worker while this one waits
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace webview {

class ThreadPool {
public:
    // Threads start on demand, up to `max_threads` busy ones; a thread that
    // stays idle for a while ends. `name` names the threads (15 bytes max).
    ThreadPool(std::string name, std::size_t max_threads);
    ~ThreadPool();  // stops taking work; running jobs finish, queued ones are dropped
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void submit(std::function<void()> job);

    // The pool whose worker runs the calling thread, or nullptr.
    static ThreadPool* current();

    // Marks the calling worker as waiting for the duration of `wait`, so the
    // pool may start one more thread to keep its other jobs moving.
    void blocking_section(const std::function<void()>& wait);

    std::size_t thread_count() const;

    struct Shared;  // the state the workers share

private:
    std::shared_ptr<Shared> shared_;
};

// The result of a job on a pool. Copyable; get() may be called many times.
template <class T>
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_future<T> future) : future_(std::move(future)) {}

    bool valid() const { return future_.valid(); }
    bool ready() const {
        return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Waits for the job; rethrows what it threw. Inside a pool worker the wait
    // does not take a worker away from the pool.
    void wait() const {
        if (ready()) return;
        if (ThreadPool* pool = ThreadPool::current()) {
            pool->blocking_section([this] { future_.wait(); });
        } else {
            future_.wait();
        }
    }
    decltype(auto) get() const {
        wait();
        return future_.get();
    }

private:
    std::shared_future<T> future_;
};

// Runs `fn` on `pool`; the handle carries its result or exception.
template <class F>
auto spawn_on(ThreadPool& pool, F&& fn) -> TaskHandle<std::invoke_result_t<std::decay_t<F>&>> {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(fn));
    TaskHandle<R> handle(task->get_future().share());
    pool.submit([task] { (*task)(); });
    return handle;
}

}  // namespace webview
