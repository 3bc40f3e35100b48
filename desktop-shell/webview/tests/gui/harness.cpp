/*
 * Collects named JSON reports from the running pages and lets a driver thread wait for them,
 * compare them and end the process. report() files a value and wakes the waiters; a failed check
 * goes to fail(), which does not return. One mutex guards the report map, since pages and driver
 * reach it from different threads.
 */
#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "webview/main_thread.h"

namespace gui_test {

void Harness::report(const std::string& name, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    reports_[name] = std::move(value);
    changed_.notify_all();
}

std::optional<nlohmann::json> Harness::wait_for(const std::string& name, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate looks at the map first, so a report that came before the call is returned
    // without waiting.
    if (!changed_.wait_for(lock, timeout, [&] { return reports_.count(name) > 0; })) return std::nullopt;
    return reports_[name];
}

bool Harness::has(const std::string& name) {
    std::lock_guard lock(mutex_);
    return reports_.count(name) > 0;
}

void Harness::expect(bool condition, const std::string& message) {
    if (!condition) fail(message);
}

void Harness::expect_report(const std::string& name, const nlohmann::json& expected) {
    auto value = wait_for(name);
    if (!value) fail("no report `" + name + "`");
    if (*value != expected) fail("report `" + name + "` is " + value->dump() + ", expected " + expected.dump());
}

void Harness::fail(const std::string& message) {
    std::fprintf(stderr, "FAILED: %s\n", message.c_str());
    std::fflush(stderr);
    // If the loop refuses the request, the process ends right here with status 1. Otherwise this
    // thread sleeps until the loop has ended the process, because the function must not return.
    if (!app_.exit(1)) std::_Exit(1);
    for (;;) std::this_thread::sleep_for(1s);
}

void Harness::pass() {
    std::fprintf(stderr, "PASSED\n");
    if (!app_.exit(0)) std::_Exit(0);
    for (;;) std::this_thread::sleep_for(1s);
}

webview::Window Harness::open(const std::string& label, const std::string& page) {
    auto window = app_.window_builder(label, webview::WindowUrl::local(page)).title(label).inner_size({640, 480}).build();
    if (!window) fail("cannot open " + label + ": " + window.error().message);
    return window.value();
}

std::string pages_dir() { return WEBVIEW_TEST_PAGES_DIR; }

}  // namespace gui_test
