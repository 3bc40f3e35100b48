#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "environment_defaults.h"
#include "manifest/embedded_pages.h"
#include "manifest_thread.h"
#include "page_commands.h"
#include "panel_address.h"
#include "setup_shell.h"
#include "shell_setup.h"
#include "start_address.h"
#include "webview/builder.h"
#include "window_title.h"

namespace shell {

int run_windowed_shell(int argc, char** argv) {
    std::span<char* const> args(argv, static_cast<std::size_t>(argc));
    apply_environment_defaults();
    std::string start_address = choose_start_address(first_argument(args), PANEL_ADDRESS);
    ShellSetup setup{localized_window_title(), std::move(start_address)};

    webview::Builder builder;
    builder.setup([setup = std::move(setup)](webview::App& app) { return setup_shell(app, setup); });
    builder.invoke_handler(dispatch_page_command);
    webview::ApplicationManifest manifest = build_manifest_on_thread(manifest::EmbeddedPages::builtin());
    auto app = builder.build(std::move(manifest));
    if (!app) {
        std::fprintf(stderr, "error while running movek desktop shell: %s\n", app.error().message.c_str());
        std::abort();
    }
    app.value()->run();
}

}  // namespace shell
