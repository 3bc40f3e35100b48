/*
 * Gathers the parts of an application (setup hook, command handler, command groups, URI schemes)
 * and turns them into one App. The constructor makes the invoke key and the bridge script built
 * from it, the chained setters store their arguments, and build() moves all of it into an AppCore,
 * so a Builder is spent after a successful build. GTK must be up and the main thread bound before
 * the core is made; the groups' setup comes last, when the core can reach its App.
 */
#include "webview/builder.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app_core.h"
#include "groups/channel_group.h"
#include "invoke_key.h"
#include "main_thread_state.h"
#include "webview/page_api.h"

namespace webview {

namespace {

std::vector<std::string> process_arguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    // Each argument ends in a NUL: "app\0--x\0" gives "app" and "--x". An empty argument between
    // two NULs is kept, and an unreadable file gives an empty list.
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.emplace_back(all, start, end - start);
        start = end + 1;
    }
    return args;
}

std::optional<std::string> env_value(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

detail::GObjectPtr<GdkPixbuf> make_icon(const std::optional<WindowIcon>& icon) {
    if (!icon || icon->width == 0 || icon->height == 0) return {};
    // The pixbuf gets a bare pointer and no length, so a wrong size must be stopped here. A 32x32
    // icon needs 4096 bytes; the size_t first factor makes the whole product size_t.
    if (icon->rgba.size() != std::size_t{icon->width} * icon->height * 4) {
        std::fprintf(stderr, "window icon ignored: %zu bytes for %ux%u pixels\n", icon->rgba.size(), icon->width,
                     icon->height);
        return {};
    }
    // The pixels stay where they lie; nothing frees them.
    return detail::GObjectPtr<GdkPixbuf>::adopt(gdk_pixbuf_new_from_data(
        icon->rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon->width),
        static_cast<int>(icon->height), static_cast<int>(icon->width * 4), nullptr, nullptr));
}

}  // namespace

Builder::Builder() {
    Result<std::string> key = detail::make_invoke_key();
    // A constructor has no Result to return, so a missing key ends the process.
    if (!key) {
        std::fprintf(stderr, "%s\n", key.error().message.c_str());
        std::abort();
    }
    invoke_key_ = std::move(key).value();
    bridge_script_ = make_bridge_script(invoke_key_);
}

Builder& Builder::setup(SetupHook hook) { return setup_ = std::move(hook), *this; }
Builder& Builder::invoke_handler(CommandHandler handler) { return handler_ = std::move(handler), *this; }
Builder& Builder::command_group(std::unique_ptr<CommandGroup> group) {
    groups_.push_back(std::move(group));
    return *this;
}
Builder& Builder::uri_scheme(std::string scheme, SchemeHandler handler) {
    schemes_.emplace_back(std::move(scheme), std::move(handler));
    return *this;
}

Result<App*> Builder::build(ApplicationManifest manifest) {
    static bool built = false;
    if (built) return Error{"the application is already built"};
    if (!gtk_init_check(nullptr, nullptr)) return Error{"failed to initialize GTK: cannot open the display"};
    // Set only once GTK is up: a build that failed on the display has moved nothing out of the
    // Builder and can be tried again.
    built = true;
    detail::bind_main_thread();

    auto core = std::make_unique<detail::AppCore>();
    core->manifest = std::move(manifest);
    core->invoke_key = std::move(invoke_key_);
    core->bridge_script = std::move(bridge_script_);
    core->private_world_script = detail::make_private_world_script();
    core->setup = std::move(setup_);
    core->handler = std::move(handler_);
    core->groups = make_builtin_command_groups();
    for (auto& group : groups_) core->groups.push_back(std::move(group));
    core->groups.push_back(detail::make_channel_group());
    core->environment = {process_arguments(), env_value("APPIMAGE"), env_value("APPDIR")};
    // Made from the core's own manifest, because the pixbuf keeps pointing into those icon bytes;
    // they must stay unchanged from here on.
    core->window_icon = make_icon(core->manifest.window_icon);
    detail::register_schemes(*core, std::move(schemes_));

    App* app = new App(std::move(core));  // lives as long as the process
    // `core` is empty after the move, hence app->core_. The back pointer has to be set before the
    // group setups below run.
    app->core_->app = app;
    for (const auto& group : app->core_->groups) group->setup(*app);
    return app;
}

}  // namespace webview
