// Building a window with its webview.
#include <string>

#include "app_core.h"
#include "page_scripts.h"
#include "urlkit/url.h"
#include "webview/app.h"
#include "webview/main_thread.h"
#include "window_core.h"
#include "window_signals.h"

namespace webview {

WindowUrl WindowUrl::external(const urlkit::Url& url) { return {Kind::External, url.href()}; }
WindowUrl WindowUrl::local(std::string path) { return {Kind::Local, std::move(path)}; }

namespace {

using detail::AppCore;
using detail::GObjectPtr;
using detail::WindowCore;

void add_top_frame_script(WebKitUserContentManager* content, const std::string& source) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    // The content manager holds its own reference after the add, so the one from creation is
    // dropped.
    webkit_user_script_unref(script);
}

// The layer's private world, the bridge, the page API scripts (when the
// global API is on), then the window's own scripts: all main frame only. The
// message handler lives in the private world alone, so no script of a page
// or of a sub-frame can post to it.
GObjectPtr<WebKitUserContentManager> make_content_manager(const AppCore& app,
                                                          const WindowBuilder::Options& options) {
    auto content = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    const std::string world(detail::kPrivateWorld);
    WebKitUserScript* private_script = webkit_user_script_new_for_world(
        app.private_world_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world.c_str(), nullptr, nullptr);
    webkit_user_content_manager_add_script(content.get(), private_script);
    webkit_user_script_unref(private_script);
    add_top_frame_script(content.get(), app.bridge_script);
    const auto& scripts = app.manifest.page_api_scripts;
    // Both conditions are needed: the setting must be on and the manifest must supply scripts.
    if (app.manifest.settings.global_page_api && scripts) {
        for (std::string_view script : *scripts) add_top_frame_script(content.get(), std::string(script));
    }
    // Added last, so that at document start they run after the bridge and the page API and can use
    // them.
    for (const auto& script : options.init_scripts) add_top_frame_script(content.get(), script);
    webkit_user_content_manager_register_script_message_handler_in_world(
        content.get(), std::string(detail::kMessageHandlerName).c_str(), world.c_str());
    return content;
}

std::string start_uri(const WindowUrl& url) {
    // External addresses pass through as they are. A local path loses every leading slash before
    // one is put back, so `index.html`, `/index.html` and `//index.html` give the same address,
    // and an empty path gives the root.
    if (url.kind == WindowUrl::Kind::External) return url.value;
    std::string_view path = url.value;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(detail::kLocalScheme) + "://" + std::string(detail::kLocalHost) + "/" + std::string(path);
}

void configure_window(GtkWindow* window, const AppCore& app, const WindowBuilder::Options& o) {
    gtk_window_set_title(window, o.title.c_str());
    gtk_window_set_default_size(window, static_cast<int>(o.inner_size.width), static_cast<int>(o.inner_size.height));
    gtk_window_set_resizable(window, o.resizable);
    gtk_window_set_decorated(window, o.decorations);
    if (o.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    if (app.window_icon) gtk_window_set_icon(window, app.window_icon.get());
}

// Maximizes once the loop is idle after the window was shown.
void maximize_when_idle(const std::shared_ptr<WindowCore>& core) {
    // Weak, because the window may close before the posted task runs; `alive` and the pointer are
    // then checked again.
    std::weak_ptr<WindowCore> weak = core;
    post_to_main([weak] {
        auto live = weak.lock();
        if (live && live->alive && live->window) gtk_window_maximize(live->window.get());
    });
}

Result<Window> build_on_main(AppCore& app, const WindowBuilder::Options& o) {
    // All refusals come before the first native object is made, so a failed build leaves nothing
    // to undo. Since this runs on the main thread, no other build can take the label between the
    // check and add_window.
    if (o.label.empty()) return Error{"a window needs a label"};
    if (app.exiting) return Error{"the application is exiting"};
    if (app.find_window(o.label)) return Error{"a window with the label `" + o.label + "` already exists"};

    auto core = std::make_shared<WindowCore>();
    core->app = &app;
    core->label = o.label;
    core->content = make_content_manager(app, o);
    core->view = GObjectPtr<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "web-context", webkit_web_context_get_default(), "user-content-manager",
        core->content.get(), nullptr)));
    // A document is never brought back from the back-forward cache: its
    // event listeners went with it when the next one replaced it.
    webkit_settings_set_enable_page_cache(webkit_web_view_get_settings(core->view.get()), FALSE);
    // GTK itself owns the reference of a new toplevel until the window is destroyed, so the core
    // takes an extra one instead of adopting that.
    core->window = GObjectPtr<GtkWindow>::ref(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
    GtkWidget* view = GTK_WIDGET(core->view.get());
    // The minimum is set on the view, so it bounds the page area; the window cannot shrink below
    // what its child requests.
    if (o.min_inner_size) {
        gtk_widget_set_size_request(view, static_cast<int>(o.min_inner_size->width),
                                    static_cast<int>(o.min_inner_size->height));
    }
    configure_window(core->window.get(), app, o);
    gtk_container_add(GTK_CONTAINER(core->window.get()), view);
    // Signals are connected and the window is registered before the load begins, so nothing the
    // load triggers finds them missing.
    detail::connect_window_signals(core);
    app.add_window(core);

    webkit_web_view_load_uri(core->view.get(), start_uri(o.url()).c_str());
    // Showing a GTK window does not show its children, so the view is shown separately, even when
    // the window stays hidden.
    gtk_widget_show(view);
    // A hidden window is asked to maximize at once, and GTK applies that when it is first shown; a
    // visible one is maximized by a posted task instead.
    if (o.visible) {
        gtk_widget_show(GTK_WIDGET(core->window.get()));
        if (o.maximized) maximize_when_idle(core);
    } else if (o.maximized) {
        gtk_window_maximize(core->window.get());
    }
    if (o.focused) {
        gtk_widget_grab_focus(view);
        // Presenting would show a hidden window, so it is left out unless `visible` is set.
        if (o.visible) gtk_window_present(core->window.get());
    }
    return Window(core);
}

}  // namespace

WindowBuilder::WindowBuilder(App& app, std::string label, WindowUrl url)
    : WindowBuilder(app, std::move(label), [url = std::move(url)] { return url; }) {}

WindowBuilder::WindowBuilder(App& app, std::string label, WindowUrlSource url) : app_(app) {
    options_.label = std::move(label);
    options_.url = std::move(url);
}

// The setters rely on the comma operator: the assignment happens first, then the builder itself is
// returned for chaining. A repeated call replaces the earlier value.
WindowBuilder& WindowBuilder::title(std::string title) { return options_.title = std::move(title), *this; }
WindowBuilder& WindowBuilder::inner_size(LogicalSize size) { return options_.inner_size = size, *this; }
WindowBuilder& WindowBuilder::min_inner_size(LogicalSize size) { return options_.min_inner_size = size, *this; }
WindowBuilder& WindowBuilder::maximized(bool on) { return options_.maximized = on, *this; }
WindowBuilder& WindowBuilder::visible(bool on) { return options_.visible = on, *this; }
WindowBuilder& WindowBuilder::focused(bool on) { return options_.focused = on, *this; }
WindowBuilder& WindowBuilder::resizable(bool on) { return options_.resizable = on, *this; }
WindowBuilder& WindowBuilder::decorations(bool on) { return options_.decorations = on, *this; }
WindowBuilder& WindowBuilder::center(bool on) { return options_.center = on, *this; }
WindowBuilder& WindowBuilder::initialization_script(std::string script) {
    // Appends, unlike the other setters, and the scripts are added to the page in call order.
    options_.init_scripts.push_back(std::move(script));
    return *this;
}

Result<Window> WindowBuilder::build() {
    AppCore& app = app_.core();
    // Copies the options, so the builder keeps its own and can build again; while the first window
    // is still registered, the same label is refused.
    return call_on_main([&app, options = options_]() -> Result<Window> { return build_on_main(app, options); });
}

}  // namespace webview
