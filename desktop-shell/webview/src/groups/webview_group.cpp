// The "webview" command group: the webview queries pages may make and the
// developer-tools toggle. Every command but get_all_webviews takes an
// optional "label" naming the webview (the calling one when absent).
// Positions and sizes are physical pixels, the position inside its window.
#include <webkit2/webkit2.h>

#include "builtin_group_list.h"
#include "geometry_json.h"
#include "table_group.h"

namespace webview::detail {

namespace {

// Optional, so target_webview has to handle a nullptr label.
constexpr ArgSpec kLabel[] = {{"label", ArgType::String}};

// Returns the webview the command is about, or nullopt after rejecting the call; the caller must
// then return without touching the responder. A label is looked up among the windows, and the
// answer is that window's webview.
std::optional<Webview> target_webview(App& app, Invocation& call, const CommandArgs& args) {
    const std::string* label = args.string("label");
    if (!label) return call.webview;
    std::optional<Window> window = app.get_window(*label);
    if (!window) {
        std::move(call.responder).reject("webview `" + *label + "` not found");
        return std::nullopt;
    }
    return window->webview();
}

// Answers what `read` makes of the native webview.
template <class F>
void with_native(App& app, Invocation& call, const CommandArgs& args, F read) {
    std::optional<Webview> view = target_webview(app, call, args);
    if (!view) return;
    // The lambda fills this by reference and it is read right after with_webview returns, so the
    // code relies on `read` having run by then.
    nlohmann::json value;
    Status status = view->with_webview([&](WebKitWebView* native) { value = read(native); });
    // On failure the value may never have been set, so the error is answered instead of a null
    // that looks like a result.
    if (!status) return std::move(call.responder).reject(status.error().display_text());
    std::move(call.responder).resolve(std::move(value));
}

// GTK allocations are in logical pixels; multiplying by the widget's scale factor makes them
// physical. At scale 2, an 800 by 600 box at (0, 30) becomes 1600 by 1200 at (0, 60).
GtkAllocation physical_allocation(WebKitWebView* native) {
    GtkAllocation box;
    gtk_widget_get_allocation(GTK_WIDGET(native), &box);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(native));
    return {box.x * scale, box.y * scale, box.width * scale, box.height * scale};
}

// Walks the windows and takes one webview from each, giving entries that pair the webview's label
// with the label of its window.
void get_all_webviews(App& app, Invocation& call, const CommandArgs&) {
    nlohmann::json list = nlohmann::json::array();
    for (const Window& window : app.windows()) {
        list.push_back({{"label", window.webview().label()}, {"windowLabel", window.label()}});
    }
    std::move(call.responder).resolve(std::move(list));
}

void webview_position(App& app, Invocation& call, const CommandArgs& args) {
    with_native(app, call, args, [](WebKitWebView* native) {
        const GtkAllocation box = physical_allocation(native);
        return to_json(PhysicalPosition{box.x, box.y});
    });
}

void webview_size(App& app, Invocation& call, const CommandArgs& args) {
    with_native(app, call, args, [](WebKitWebView* native) {
        const GtkAllocation box = physical_allocation(native);
        // Clamped at 0 before the cast, because -1 as an unsigned 32-bit number would be
        // 4294967295.
        return to_json(PhysicalSize{static_cast<std::uint32_t>(std::max(box.width, 0)),
                                    static_cast<std::uint32_t>(std::max(box.height, 0))});
    });
}

// Opens the web inspector, or closes it when it is open.
void toggle_devtools(App& app, Invocation& call, const CommandArgs& args) {
    with_native(app, call, args, [](WebKitWebView* native) {
        // WebKitGTK offers the inspector only while developer extras are enabled, so this comes
        // before it is shown. The setting stays on after the inspector is closed.
        webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(native), TRUE);
        WebKitWebInspector* inspector = webkit_web_view_get_inspector(native);
        // The inspector has a web view of its own only while it is open, so a null here means
        // closed.
        if (webkit_web_inspector_get_web_view(inspector)) {
            webkit_web_inspector_close(inspector);
        } else {
            webkit_web_inspector_show(inspector);
        }
        // with_native needs a JSON value from every reader; null is the page's answer.
        return nlohmann::json(nullptr);
    });
}

constexpr GroupCommand kCommands[] = {
    {"get_all_webviews", {}, get_all_webviews},
    {"internal_toggle_devtools", kLabel, toggle_devtools},
    {"webview_position", kLabel, webview_position},
    {"webview_size", kLabel, webview_size},
};

}  // namespace

std::unique_ptr<CommandGroup> make_webview_group() { return make_table_group("webview", kCommands); }

}  // namespace webview::detail
