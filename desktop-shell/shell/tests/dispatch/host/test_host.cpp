// The shell's test host: the webview layer with the application's real
// manifest, access table and page-command dispatcher, driven by a plan
// instead of the shell's start-up. It lets tests open windows with any label
// on any address (the shipped program opens only "main").
//
//   movek-shell-test-host PLAN.json
//
// PLAN: {"steps": [{"label": L, "url": U, "calls": [...], "timeout_ms": T}]}
// Each step opens the window L on U (or navigates it there when it is open;
// without "url" it stays on the page it has), waits for the page, runs the
// calls (see invoke_calls.js) through the page API and prints one
// JSON line {"step", "label", "url", "results"} (or "load_failure"). "{key}"
// in an address is replaced by this run's invoke key (percent-encoded), so a
// test can hand it to a page that must not have it. After the last step
// the host exits with status 0.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "manifest/application_manifest.h"
#include "manifest/embedded_pages.h"
#include "page_commands.h"
#include "page_probe.h"
#include "update_slot.h"
#include "urlkit/url.h"
#include "webview/builder.h"
#include "webview/webview.h"

namespace {

constexpr std::string_view kLocalPrefix = "app://localhost/";

struct PlanRun {
    webview::App* app = nullptr;
    nlohmann::json steps;
    std::size_t next = 0;
};

// "{key}" replaced by the invoke key, percent-encoded for a query value.
std::string with_key(std::string address, const std::string& raw_key) {
    char* escaped = g_uri_escape_string(raw_key.c_str(), nullptr, FALSE);
    const std::string key = escaped;
    g_free(escaped);
    for (std::size_t at = address.find("{key}"); at != std::string::npos; at = address.find("{key}", at)) {
        address.replace(at, 5, key);
        at += key.size();
    }
    return address;
}

void print_line(const nlohmann::json& line) {
    std::cout << line.dump() << std::endl;
}

void run_next_step(const std::shared_ptr<PlanRun>& run);

void probe_step(const std::shared_ptr<PlanRun>& run, webview::Webview view, nlohmann::json report,
                const nlohmann::json& step) {
    const nlohmann::json plan = {{"calls", step.value("calls", nlohmann::json::array())},
                                 {"timeoutMs", step.value("timeout_ms", 3000)}};
    view.with_webview([run, report, plan](WebKitWebView* native) {
        test_host::run_probe(native, plan.dump(), [run, report](std::string result) mutable {
            nlohmann::json parsed = nlohmann::json::parse(result, nullptr, false);
            report["results"] = parsed.is_discarded() ? nlohmann::json(result) : parsed;
            print_line(report);
            run_next_step(run);
        });
    });
}

// Opens or navigates the step's window; returns its webview once the load is under way.
std::optional<webview::Webview> start_load(webview::App& app, const std::string& label, const std::string& address,
                                           std::function<void(std::string)> loaded) {
    std::optional<webview::Window> window = app.get_window(label);
    if (window) {
        webview::Webview view = window->webview();
        view.with_webview([loaded](WebKitWebView* native) { test_host::on_next_load(native, loaded); });
        auto url = urlkit::Url::parse(address);
        if (!url || !view.navigate(*url)) return std::nullopt;
        return view;
    }
    auto url = urlkit::Url::parse(address);
    if (!address.starts_with(kLocalPrefix) && !url) return std::nullopt;
    webview::WindowUrl target = address.starts_with(kLocalPrefix)
                                    ? webview::WindowUrl::local(address.substr(kLocalPrefix.size()))
                                    : webview::WindowUrl::external(*url);
    auto built = app.window_builder(label, target).title("test host: " + label).inner_size({640, 480}).build();
    if (!built) {
        std::fprintf(stderr, "test host: window %s: %s\n", label.c_str(), built.error().message.c_str());
        return std::nullopt;
    }
    webview::Webview view = built->webview();
    // The first load starts when the window is built; its end is still ahead.
    view.with_webview([loaded](WebKitWebView* native) { test_host::on_next_load(native, loaded); });
    return view;
}

void run_next_step(const std::shared_ptr<PlanRun>& run) {
    if (run->next >= run->steps.size()) {
        run->app->exit(0);
        return;
    }
    const std::size_t index = run->next++;
    const nlohmann::json& step = run->steps[index];
    const std::string label = step.at("label").get<std::string>();
    nlohmann::json report = {{"step", index}, {"label", label}, {"url", step.value("url", "")}};
    if (!step.contains("url")) {
        if (std::optional<webview::Window> window = run->app->get_window(label)) {
            return probe_step(run, window->webview(), report, step);
        }
        report["load_failure"] = "no window " + label;
        print_line(report);
        return run_next_step(run);
    }
    const std::string address = with_key(step.at("url").get<std::string>(), run->app->invoke_key());
    auto view = std::make_shared<std::optional<webview::Webview>>();
    *view = start_load(*run->app, label, address, [run, view, report, step](std::string failure) mutable {
        if (!failure.empty() || !*view) {
            report["load_failure"] = failure.empty() ? "no webview" : failure;
            print_line(report);
            return run_next_step(run);
        }
        probe_step(run, **view, report, step);
    });
    if (!*view) {
        report["load_failure"] = "the window could not be opened";
        print_line(report);
        run_next_step(run);
    }
}

nlohmann::json read_plan(const char* path) {
    std::ifstream file(path);
    nlohmann::json plan = nlohmann::json::parse(file, nullptr, false);
    if (plan.is_discarded() || !plan.contains("steps")) {
        std::fprintf(stderr, "test host: %s is not a plan\n", path);
        std::exit(2);
    }
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: movek-shell-test-host PLAN.json\n", stderr);
        return 2;
    }
    auto run = std::make_shared<PlanRun>();
    run->steps = read_plan(argv[1]).at("steps");

    webview::Builder builder;
    builder.invoke_handler(shell::dispatch_page_command);
    builder.setup([run](webview::App& app) {
        app.manage<shell::UpdateSlot>();
        run->app = &app;
        app.run_on_main([run] { run_next_step(run); });
        return webview::Status{};
    });
    auto app = builder.build(shell::manifest::build_application_manifest(shell::manifest::EmbeddedPages::builtin()));
    if (!app) {
        std::fprintf(stderr, "test host: %s\n", app.error().message.c_str());
        return 1;
    }
    app.value()->run();
}
