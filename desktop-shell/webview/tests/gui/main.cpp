// Runs one scenario of the layer's window tests: gui_tests <scenario>.
#include <cstdio>
#include <map>
#include <thread>

#include "harness.h"
#include "test_commands.h"
#include "test_pages.h"
#include "webview/page_api.h"

namespace gui_test {

// The map is a local static, built on first use. Scenarios register from static initialisers in
// several source files, whose order is not fixed, so a plain global might not exist yet.
std::map<std::string, Scenario>& scenarios() {
    static std::map<std::string, Scenario> all;
    return all;
}

bool register_scenario(const std::string& name, Scenario scenario) {
    scenarios()[name] = std::move(scenario);
    return true;
}

}  // namespace gui_test

int main(int argc, char** argv) {
    using namespace gui_test;
    // The name is checked before the lookup below, as operator[] would add an empty scenario for
    // an unknown one.
    if (argc != 2 || !scenarios().count(argv[1])) {
        std::fprintf(stderr, "usage: %s <scenario>; scenarios:", argv[0]);
        for (const auto& [name, _] : scenarios()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    Scenario& scenario = scenarios()[argv[1]];
    // The hooks below dereference this pointer, which is set between build() and run(); they must
    // not be called before that.
    static Harness* harness = nullptr;

    webview::Builder builder;
    builder.invoke_handler([](webview::App& app, webview::Invocation& call) {
        return handle_test_command(app, *harness, call);
    });
    builder.setup([&scenario](webview::App&) {
        if (scenario.setup) scenario.setup(*harness);
        // The driver blocks while it waits for reports, so it needs its own thread to leave the
        // main loop free. The scenario lives in the static map and outlasts this function's hooks.
        std::thread([&scenario] { scenario.drive(*harness); }).detach();
        return webview::Status{};
    });
    if (scenario.configure) scenario.configure(builder);

    webview::ApplicationManifest manifest;
    manifest.settings.global_page_api = true;
    manifest.page_api_scripts = std::vector<std::string_view>{webview::page_api_script()};
    manifest.pages = make_test_pages();
    static const std::uint8_t kIcon[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    // The width of 2 is what `window_operations_report_results` reads back from the native window.
    manifest.window_icon = webview::WindowIcon{kIcon, 2, 2};
    auto app = builder.build(std::move(manifest));
    if (!app) {
        std::fprintf(stderr, "cannot build the application: %s\n", app.error().message.c_str());
        return 2;
    }
    harness = new Harness(*app.value());
    // Watchdog: a run still going after 90 seconds ends as failed. Scenarios that wait for the
    // loop to end by itself depend on it.
    std::thread([] {
        std::this_thread::sleep_for(90s);
        harness->fail("the scenario timed out");
    }).detach();
    app.value()->run();
}
