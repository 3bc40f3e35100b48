// Window operations from worker threads, the main-thread hand-off, and how
// the run ends.
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "harness.h"
#include "webview/main_thread.h"

#include <gtk/gtk.h>

namespace gui_test {

namespace {

using webview::WindowEvent;

// Polls `check` on the driver thread for up to five seconds.
template <class F>
bool eventually(F&& check) {
    // 100 rounds of 50 ms make the five seconds, plus the time the checks take. The check comes
    // before the sleep, so a condition that already holds costs no delay.
    for (int i = 0; i < 100; ++i) {
        if (check()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Counted by the window listener and read by the driver thread, hence atomic.
std::atomic<int> close_requests{0}, destroyed{0}, focus_gained{0}, focus_lost{0};

// Runs the operations on `ops` while `keep` stays open. The second window takes the focus away,
// and it keeps the loop alive when `ops` is closed, so the checks after the close can still run.
void drive_window_ops(Harness& h) {
    h.expect(h.wait_for("loaded-ops").has_value(), "the page did not load");
    webview::Window w = *h.app().get_window("ops");
    // The listener is added after the page has loaded, so the counters start with what the driver
    // does from here on.
    w.on_event([](const WindowEvent& e) {
        if (e.kind == WindowEvent::Kind::CloseRequested) ++close_requests;
        if (e.kind == WindowEvent::Kind::Destroyed) ++destroyed;
        if (e.kind == WindowEvent::Kind::Focused) ++(e.focused ? focus_gained : focus_lost);
    });
    webview::Window keep = *h.app().get_window("keep");

    // Focus moves between the two windows, and the listener hears both ways.
    h.expect(w.focus().ok(), "focus failed");
    // Polled, because a focus request that was accepted takes effect later. A failed query counts
    // as not focused.
    h.expect(eventually([&] { return w.is_focused().value_or(false); }), "the window did not get the focus");
    h.expect(eventually([] { return focus_gained > 0; }), "no focus-gained event");
    h.expect(keep.focus().ok(), "focus on the other window failed");
    h.expect(eventually([] { return focus_lost > 0; }), "no focus-lost event");

    // The manifest's icon is on the window.
    int icon_width = 0;
    // The lambda writes to a local of this function, and the check below reads it, so
    // with_native() has to finish the lambda before it returns. A window without an icon leaves 0.
    h.expect(w.with_native([&](GtkWindow* native) {
                  GdkPixbuf* icon = gtk_window_get_icon(native);
                  icon_width = icon ? gdk_pixbuf_get_width(icon) : 0;
              }).ok(),
             "with_native failed");
    h.expect(icon_width == 2, "the window has no icon from the manifest");

    h.expect(w.set_inner_size({700, 500}).ok(), "set_inner_size failed");
    // The window takes its new size some time after the call has returned, so the size is polled
    // until both numbers match.
    h.expect(eventually([&] {
                 auto size = w.inner_size();
                 return size && size->width == 700 && size->height == 500;
             }),
             "the window did not take its new size");
    h.expect(!w.set_inner_size({0, 500}).ok(), "a zero width was accepted");
    h.expect(w.center().ok(), "center failed");
    h.expect(w.maximize().ok() && w.unmaximize().ok(), "maximize/unmaximize failed");
    h.expect(w.set_fullscreen(true).ok() && w.set_fullscreen(false).ok(), "fullscreen failed");
    h.expect(w.set_decorations(false).ok(), "decorations off failed");
    // In this and the next checks the value_or() default is the wrong answer, so a query that
    // fails also fails the check: here an error counts as still decorated.
    h.expect(w.is_decorated().value_or(true) == false, "the window is still decorated");
    h.expect(w.set_decorations(true).ok() && w.is_decorated().value_or(false), "decorations on failed");
    h.expect(w.set_title("renamed").ok() && w.title().value_or("") == "renamed", "title failed");
    h.expect(w.hide().ok() && w.is_visible().value_or(true) == false, "hide failed");
    h.expect(w.show().ok() && w.is_visible().value_or(false), "show failed");
    h.expect(w.focus().ok(), "focus failed");
    h.expect(w.webview().url().value_or("") == "app://localhost/blank.html?label=ops", "wrong webview url");

    h.expect(w.close().ok(), "close failed");
    h.expect(eventually([] { return destroyed == 1; }), "the window was not destroyed");
    // Read after the destroyed event has been seen, so the request must have been counted by then;
    // exactly 1 also rules out a second request.
    h.expect(close_requests == 1, "no close request before the window went");
    h.expect(!h.app().get_window("ops").has_value(), "a closed window is still found");
    // `w` is still a usable handle after its window has gone: operations on it must return an
    // error that names the label.
    auto after = w.show();
    h.expect(!after.ok() && after.error().message == "window `ops` is closed",
             "an operation on a closed window: " + (after.ok() ? "ok" : after.error().message));
    h.expect(!w.webview().url().ok(), "the url of a closed webview was read");
    h.pass();
}

const bool ops_registered = register_scenario(
    "window_operations_report_results",
    {{},
     [](Harness& h) {
         // `keep` must be open too, as the driver closes `ops` and goes on working.
         h.open("keep", "blank.html?label=keep");
         h.open("ops", "blank.html?label=ops");
         // Labels are unique: building a second `ops` must fail while the first one is open.
         auto duplicate = h.app().window_builder("ops", webview::WindowUrl::local("blank.html")).build();
         h.expect(!duplicate.ok(), "a second window with the same label was built");
     },
     drive_window_ops});

// The address of a window built with an address source is asked for once,
// on the main thread, when the window exists but is not shown yet, and it is
// what the webview loads.
const bool address_source_registered = register_scenario(
    "window_address_asked_when_loading",
    {{},
     [](Harness& h) {
         // The address source counts through a reference to this local, which works because
         // build() asks for the address before it returns. The check of `asked` below relies on
         // the same order.
         int asked = 0;
         auto window = h.app()
                           .window_builder("late",
                                           [&h, &asked] {
                                               ++asked;
                                               auto found = h.app().get_window("late");
                                               // The window must already be found by its label
                                               // while its address is being asked for. If the
                                               // visibility cannot be read it is reported as shown,
                                               // which does not match the expected report.
                                               h.report("asked", {{"window", found.has_value()},
                                                                  {"shown", found && found->is_visible().value_or(true)},
                                                                  {"main_thread", webview::is_main_thread()}});
                                               return webview::WindowUrl::local("blank.html?label=late");
                                           })
                           .build();
         h.expect(window.ok(), "cannot build the window");
         h.expect(asked == 1, "the address was asked for " + std::to_string(asked) + " times");
     },
     [](Harness& h) {
         h.expect_report("asked", {{"window", true}, {"shown", false}, {"main_thread", true}});
         h.expect_report("loaded-late", "app://localhost/blank.html?label=late");
         // Visibility is checked after the load report, so the window was hidden when asked for
         // its address and is shown by now.
         h.expect(h.app().get_window("late")->is_visible().value_or(false), "the window was not shown");
         h.pass();
     }});

// Checks the hand-off in two steps: eight plain threads call into the main thread at once, then
// pool tasks change the window while they wait for blocking jobs.
void drive_hand_off(Harness& h) {
    h.expect(h.wait_for("loaded-main").has_value(), "the page did not load");
    std::atomic<int> on_main{0}, off_main{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // call_on_main() brings the lambda's result back to the worker, so each round
                // records where the lambda really ran.
                bool main = webview::call_on_main([] { return webview::is_main_thread(); });
                ++(main ? on_main : off_main);
            }
        });
    }
    // The threads use the counters by reference, so they are joined before the totals are read: 8
    // threads with 100 calls each make 800.
    for (auto& thread : threads) thread.join();
    h.expect(on_main == 800 && off_main == 0, "hand-off ran off the main thread");

    // Tasks on the async pool drive the window and wait for blocking jobs.
    webview::Window w = *h.app().get_window("main");
    std::vector<webview::TaskHandle<bool>> tasks;
    for (int i = 0; i < 32; ++i) {
        // Each task has its own copy of the window handle and of `i`, since the loop moves on
        // before the task runs.
        tasks.push_back(h.app().spawn_task([&h, w, i]() mutable {
            auto job = h.app().spawn_blocking([i] {
                std::this_thread::sleep_for(20ms);
                return i;
            });
            // get() holds this task until its blocking job is done; job 5 returns 5 and the title
            // becomes `title 5`. With 32 tasks waiting like this, the blocking jobs must still get
            // to run.
            const std::string title = "title " + std::to_string(job.get());
            return w.set_title(title).ok() && !webview::is_main_thread();
        }));
    }
    // get() waits for the task and returns its result: true when the title was set from a thread
    // other than the main one.
    for (auto& task : tasks) h.expect(task.get(), "a task failed to drive the window");
    h.pass();
}

const bool hand_off_registered = register_scenario(
    "main_thread_hand_off_from_workers",
    {{}, [](Harness& h) { h.open("main", "blank.html?label=main"); }, drive_hand_off});

// The driver returns without pass(), so the end of the run has to come from the closed window
// alone; the line on stderr shows that the exit callback ran.
const bool last_window_registered = register_scenario(
    "last_window_closed_ends_with_status_0",
    {{}, [](Harness& h) { h.open("only", "blank.html?label=only"); }, [](Harness& h) {
         h.expect(h.wait_for("loaded-only").has_value(), "the page did not load");
         h.app().on_exit([] { std::fprintf(stderr, "exit callback ran\n"); });
         h.expect(h.app().get_window("only")->close().ok(), "close failed");
         // The loop ends by itself; the watchdog fails the run otherwise.
     }});

// The two statuses tell the cases apart: the worker asks for 3, but the callback ends the process
// with 7 if no window is left. A run that ends with 3 had windows open during the clean-up.
const bool exit_registered = register_scenario(
    "exit_with_status_from_worker",
    {{}, [](Harness& h) { h.open("main", "blank.html?label=main"); }, [](Harness& h) {
         h.expect(h.wait_for("loaded-main").has_value(), "the page did not load");
         webview::App& app = h.app();
         // Ends the run with 7 only when the windows were closed before the clean-up.
         app.on_exit([&app] {
             if (app.windows().empty()) _exit(7);
         });
         h.expect(app.exit(3).ok(), "the exit request was not delivered");
     }});

}  // namespace
}  // namespace gui_test
