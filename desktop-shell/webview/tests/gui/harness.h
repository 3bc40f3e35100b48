// A small harness for tests of real windows: each scenario runs in its own
// process (the layer owns the process's one main loop). A scenario opens its
// windows in the setup hook, and a driver thread waits for what the pages
// report through the "test_report" command, then ends the run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "webview/app.h"
#include "webview/builder.h"

namespace gui_test {

using namespace std::chrono_literals;

class Harness {
public:
    explicit Harness(webview::App& app) : app_(app) {}

    webview::App& app() { return app_; }

    // Stores a report (from the page or native code) and wakes the driver.
    void report(const std::string& name, nlohmann::json value);
    // Waits for a report; nullopt after the timeout.
    std::optional<nlohmann::json> wait_for(const std::string& name, std::chrono::milliseconds timeout = 20s);
    // True when the report has arrived.
    bool has(const std::string& name);

    // Checks a condition; on failure prints the message and ends the run.
    void expect(bool condition, const std::string& message);
    // Waits for the report and checks it equals `expected`.
    void expect_report(const std::string& name, const nlohmann::json& expected);
    [[noreturn]] void fail(const std::string& message);
    // Ends the run as passed.
    [[noreturn]] void pass();

    // Opens a window on a test page of the local-page scheme.
    webview::Window open(const std::string& label, const std::string& page);

private:
    webview::App& app_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, nlohmann::json> reports_;
};

struct Scenario {
    // Extra set-up of the builder (custom schemes, groups), before build().
    std::function<void(webview::Builder&)> configure;
    // Runs in the setup hook on the main thread (opens windows).
    std::function<void(Harness&)> setup;
    // Runs on its own thread after the setup hook; must end with pass() or fail().
    std::function<void(Harness&)> drive;
};

// Registers a scenario by name (from a static initialiser).
bool register_scenario(const std::string& name, Scenario scenario);

// The folder with the test pages.
std::string pages_dir();

}  // namespace gui_test
