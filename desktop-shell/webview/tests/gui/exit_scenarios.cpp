// How the run ends when the clean-up before exit, an exit request from
// another thread and the last window closing meet. Each exit callback here
// takes a while and writes when it began and when it ended; the test runner
// checks that each line is there exactly once, so a clean-up that ran twice
// or a process that ended in the middle of one fails.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "harness.h"
#include "webview/main_thread.h"

#include <gtk/gtk.h>

namespace gui_test {

namespace {

constexpr auto kCallbackTime = 400ms;

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void wait_until(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::sleep_for(1ms);
}

// What a program does to end itself from a thread: ask the loop to exit;
// when it cannot be asked any more, clean up and end the process.
void end_from_thread(webview::App& app) {
    if (app.exit(0)) return;
    app.cleanup_before_exit();
    _exit(0);
}

// The last window closes and the main thread runs the clean-up; while it
// runs, another thread asks for the exit, finds the loop gone and ends the
// process itself. The process ends only after the callback has finished.
std::atomic<bool> main_cleanup_began{false};

const bool exit_during_main_cleanup_registered = register_scenario(
    "exit_from_thread_while_the_main_thread_cleans_up",
    {{}, [](Harness& h) { h.open("only", "blank.html?label=only"); }, [](Harness& h) {
         h.expect(h.wait_for("loaded-only").has_value(), "the page did not load");
         webview::App& app = h.app();
         app.on_exit([] {
             say("exit callback began");
             main_cleanup_began = true;
             std::this_thread::sleep_for(kCallbackTime);
             say(std::string("exit callback ended ") + (webview::is_main_thread() ? "on the main thread" : "elsewhere"));
         });
         std::thread([&app] {
             wait_until(main_cleanup_began);
             end_from_thread(app);
         }).detach();
         h.expect(app.get_window("only")->close().ok(), "close failed");
     }});

// A thread runs the clean-up while the loop still runs; its callback closes
// the last window, so the loop ends and the main thread asks for the same
// clean-up. A hand-off queued just before the loop ended is refused, not
// waited for, and the main thread ends the process only after the callback.
const bool cleanup_on_thread_registered = register_scenario(
    "cleanup_on_a_thread_while_the_last_window_closes",
    {{}, [](Harness& h) { h.open("only", "blank.html?label=only"); }, [](Harness& h) {
         h.expect(h.wait_for("loaded-only").has_value(), "the page did not load");
         webview::App& app = h.app();
         app.on_exit([&app] {
             say("exit callback began");
             app.cleanup_before_exit();  // from inside the clean-up: returns at once
             std::atomic<bool> destroyed{false};
             webview::post_to_main([&app, &destroyed] {
                 (void)app.get_window("only")->with_native([](GtkWindow* w) { gtk_widget_destroy(GTK_WIDGET(w)); });
                 destroyed = true;
                 // The loop ends after this task; a hand-off queued meanwhile is never run.
                 std::this_thread::sleep_for(200ms);
             });
             wait_until(destroyed);
             const webview::Status late = webview::call_on_main([] { return webview::Status{}; });
             say("a hand-off as the loop ends: " + (late.ok() ? std::string("ran") : late.error().message));
             std::this_thread::sleep_for(kCallbackTime);
             say(std::string("exit callback ended ") + (webview::is_main_thread() ? "on the main thread" : "elsewhere"));
         });
         std::thread([&app] {
             app.cleanup_before_exit();
             _exit(0);
         }).detach();
     }});

}  // namespace
}  // namespace gui_test
