// The one road from any thread into the main loop. Windows, webviews and
// every GTK/WebKit object are touched only on the main thread; other threads
// hand work over with these functions.
#pragma once

#include <functional>
#include <future>
#include <stdexcept>
#include <type_traits>

#include "webview/result.h"

namespace webview {

// True on the thread that built the application (the one that runs the loop).
bool is_main_thread();

// Queues `task` to run on the main loop. Returns false (and drops the task)
// when no main loop exists or it has ended. From the main thread the task is
// queued too, never run re-entrantly.
bool post_to_main(std::function<void()> task);

namespace detail {
Error loop_gone_error();

// The answer when the loop is gone: the error for Status/Result, else a throw.
template <class R>
R loop_gone() {
    if constexpr (std::is_constructible_v<R, Error>) {
        return R{loop_gone_error()};
    } else {
        throw std::runtime_error(loop_gone_error().message);
    }
}
}  // namespace detail

// Runs `fn` on the main thread and returns what it returned. On the main
// thread it runs at once; elsewhere it is handed over and waited for. Must
// not be called from a worker while the main thread waits for that worker.
// When the loop is gone, or ends before the task ran, a Status or Result
// return type carries the error; any other type throws std::runtime_error.
template <class F>
auto call_on_main(F&& fn) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if (is_main_thread()) return fn();
    // The task holds the only promise: a task that the ended loop drops
    // breaks it, and the wait below ends.
    auto promise = std::make_shared<std::promise<R>>();
    auto future = promise->get_future();
    bool queued = post_to_main(
        [promise = std::move(promise), fn = std::forward<F>(fn)]() mutable { promise->set_value(fn()); });
    if (!queued) return detail::loop_gone<R>();
    try {
        return future.get();
    } catch (const std::future_error&) {  // the loop ended before the task ran
        return detail::loop_gone<R>();
    }
}

}  // namespace webview
