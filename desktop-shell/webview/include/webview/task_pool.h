// Small thread pools of our own: the async pool for command tasks and the
// blocking pool for jobs that wait on the outside world (files, locks, HTTP).
// Each has a fixed number of threads and a bounded queue, so a flood of work
// waits its turn instead of turning into threads:
//
//   pool.submit([responder = std::move(call.responder)](bool run) mutable {
//       if (!run) return std::move(responder).reject("worker");
//       std::move(responder).resolve(slow_lookup());
//   });
//
//   auto job = app.spawn_blocking([] { return slow_lookup(); });
//   auto value = job.get();  // blocks the calling thread until the job is done
#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace webview {

// One unit of a pool's work: called exactly once, with true on a worker to
// run, or with false when it cannot run (the queue is full, no thread could
// be started for it, or the pool is going away). Move-only, so it can own a
// responder.
class PoolJob {
public:
    PoolJob() = default;
    template <class F>
        requires(!std::same_as<std::decay_t<F>, PoolJob> && std::invocable<std::decay_t<F>&, bool>)
    PoolJob(F&& fn) : impl_(std::make_unique<Impl<std::decay_t<F>>>(std::forward<F>(fn))) {}

    explicit operator bool() const { return impl_ != nullptr; }
    // Calls the job once; later calls do nothing. Its captures are released
    // before this returns.
    void operator()(bool run) {
        if (auto impl = std::move(impl_)) impl->call(run);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void call(bool run) = 0;
    };
    template <class F>
    struct Impl final : Base {
        explicit Impl(F fn) : fn(std::move(fn)) {}
        void call(bool run) override { fn(run); }
        F fn;
    };
    std::unique_ptr<Base> impl_;
};

struct PoolLimits {
    std::size_t threads;  // at most this many workers at any time
    std::size_t queue;    // at most this many jobs waiting for a worker
};

// Starts a detached thread that runs `body`; throws (std::system_error, as
// std::thread does) when no thread can be started. Tests give their own.
using ThreadStarter = std::function<void(const std::string& name, std::function<void()> body)>;

class ThreadPool {
public:
    // Workers start on demand, up to `limits.threads`; a worker that stays
    // idle for a while ends. `name` names the threads (15 bytes max).
    ThreadPool(std::string name, PoolLimits limits, ThreadStarter starter = {});
    // Stops taking work; running jobs finish, queued ones are called with false.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues `job` for the next free worker. Every job is called exactly once
    // (see PoolJob): with false at once when the queue is full or the pool
    // stopped, and with false when no worker is left to run it because none
    // could be started. A job that throws is dropped; the pool goes on.
    void submit(PoolJob job);

    PoolLimits limits() const;
    std::size_t thread_count() const;
    std::size_t queued() const;

    struct Shared;  // the state the workers share

private:
    std::shared_ptr<Shared> shared_;
};

// The result of a job on a pool. Copyable; get() may be called many times.
// Waiting blocks the calling thread, which keeps its own pool's worker: never
// wait inside a worker for a job of that same pool.
template <class T>
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_future<T> future) : future_(std::move(future)) {}

    bool valid() const { return future_.valid(); }
    bool ready() const {
        return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void wait() const { future_.wait(); }
    // Waits for the job; rethrows what it threw, and std::future_error
    // (broken_promise) when the pool could not run it.
    decltype(auto) get() const { return future_.get(); }

private:
    std::shared_future<T> future_;
};

// Runs `fn` on `pool`; the handle carries its result or exception.
template <class F>
auto spawn_on(ThreadPool& pool, F&& fn) -> TaskHandle<std::invoke_result_t<std::decay_t<F>&>> {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(fn));
    TaskHandle<R> handle(task->get_future().share());
    // A job that cannot run drops the task, which breaks the handle's promise.
    pool.submit([task = std::move(task)](bool run) mutable {
        if (run) (*task)();
        task.reset();
    });
    return handle;
}

}  // namespace webview
