// Configures and builds the application.
//
//   webview::Builder builder;  // makes this run's invoke key
//   builder.setup([](webview::App& app) { ...open windows...; return webview::Status{}; })
//          .invoke_handler(dispatch);
//   webview::App& app = builder.build(std::move(manifest)).value();
//   app.run();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "webview/app.h"
#include "webview/invocation.h"
#include "webview/manifest.h"
#include "webview/result.h"
#include "webview/uri_scheme.h"

namespace webview {

// Called once on the main thread when the loop is ready, after the windows
// of the settings and the page provider's set-up. An error stops the process
// with "Failed to setup app: error encountered during setup hook: <text>".
using SetupHook = std::function<Status(App&)>;

class Builder {
public:
    // Makes the per-run invoke key (16 random bytes from the kernel, in Z85)
    // and this run's bridge script. A failing random source ends the process
    // with a message.
    Builder();

    Builder& setup(SetupHook hook);
    Builder& invoke_handler(CommandHandler handler);
    // An extra command group, reached as "plugin:<name>|..." (after the
    // built-in ones, which the layer always registers).
    Builder& command_group(std::unique_ptr<CommandGroup> group);
    // A custom URI scheme; its pages are the application's own.
    Builder& uri_scheme(std::string scheme, SchemeHandler handler);

    const std::string& invoke_key() const { return invoke_key_; }

    // Initialises GTK (no application id: every process has its own loop and
    // windows), registers the layer's schemes and command groups and takes
    // the manifest for the life of the process. Call once, on the thread that
    // will run the loop. Fails when GTK cannot start (no display).
    Result<App*> build(ApplicationManifest manifest);

private:
    std::string invoke_key_;
    std::string bridge_script_;
    SetupHook setup_;
    CommandHandler handler_;
    std::vector<std::unique_ptr<CommandGroup>> groups_;
    std::vector<std::pair<std::string, SchemeHandler>> schemes_;
};

// The built-in command groups, in registration order.
std::vector<std::unique_ptr<CommandGroup>> make_builtin_command_groups();

}  // namespace webview
