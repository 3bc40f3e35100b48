#include "main_thread_state.h"

#include <glib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "webview/main_thread.h"

namespace webview {
namespace {

struct MainThreadState {
    std::atomic<bool> bound{false};
    std::atomic<bool> finished{false};
    std::thread::id id;
    GMainContext* context = nullptr;
};

MainThreadState& state() {
    static MainThreadState instance;
    return instance;
}

gboolean run_task(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

namespace detail {

void bind_main_thread() {
    MainThreadState& s = state();
    s.id = std::this_thread::get_id();
    s.context = g_main_context_default();
    s.bound.store(true, std::memory_order_release);
}

void mark_main_loop_finished() { state().finished.store(true, std::memory_order_release); }

Error loop_gone_error() { return Error{"the event loop is not running"}; }

}  // namespace detail

bool is_main_thread() {
    const MainThreadState& s = state();
    return s.bound.load(std::memory_order_acquire) && std::this_thread::get_id() == s.id;
}

bool post_to_main(std::function<void()> task) {
    MainThreadState& s = state();
    if (!s.bound.load(std::memory_order_acquire) || s.finished.load(std::memory_order_acquire)) return false;
    // An idle source always defers to the loop, also before it runs and also
    // from the main thread itself.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, run_task, new std::function<void()>(std::move(task)), free_task);
    g_source_attach(source, s.context);
    g_source_unref(source);
    return true;
}

}  // namespace webview
