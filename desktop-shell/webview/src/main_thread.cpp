#include "main_thread_state.h"

#include <glib.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "webview/main_thread.h"

namespace webview {
namespace {

struct MainThreadState {
    std::atomic<bool> bound{false};
    std::thread::id id;
    GMainContext* context = nullptr;
    // Under `mutex`: whether the loop has ended, and the tasks queued but not
    // run yet (each source held by one reference of its own).
    std::mutex mutex;
    bool finished = false;
    std::unordered_set<GSource*> pending;
};

MainThreadState& state() {
    static MainThreadState instance;
    return instance;
}

gboolean run_task(gpointer data) {
    MainThreadState& s = state();
    GSource* source = g_main_current_source();
    bool owned = false;
    {
        std::lock_guard lock(s.mutex);
        owned = s.pending.erase(source) > 0;
    }
    if (owned) g_source_unref(source);  // the context keeps its own until we return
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

void mark_main_loop_finished() {
    MainThreadState& s = state();
    std::unordered_set<GSource*> dropped;
    {
        std::lock_guard lock(s.mutex);
        s.finished = true;
        dropped.swap(s.pending);
    }
    // Tasks the loop will never run are freed now: whoever waits for one of
    // them in call_on_main gets the loop-gone error instead of waiting on.
    for (GSource* source : dropped) {
        g_source_destroy(source);
        g_source_unref(source);
    }
}

Error loop_gone_error() { return Error{"the event loop is not running"}; }

}  // namespace detail

bool is_main_thread() {
    const MainThreadState& s = state();
    return s.bound.load(std::memory_order_acquire) && std::this_thread::get_id() == s.id;
}

bool post_to_main(std::function<void()> task) {
    MainThreadState& s = state();
    if (!s.bound.load(std::memory_order_acquire)) return false;
    // An idle source always defers to the loop, also before it runs and also
    // from the main thread itself.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, run_task, new std::function<void()>(std::move(task)), free_task);
    bool queued = false;
    {
        std::lock_guard lock(s.mutex);
        if (!s.finished) {
            s.pending.insert(g_source_ref(source));
            g_source_attach(source, s.context);
            queued = true;
        }
    }
    g_source_unref(source);  // frees the task when it was not queued
    return queued;
}

}  // namespace webview
