// The "window" command group: the queries pages may make about windows, and
// the maximize toggle. Every command takes an optional "label" naming the
// window (the calling one when absent); monitor_from_point also takes "x"
// and "y" (physical pixels). Sizes and positions are physical pixels.
#include "builtin_group_list.h"
#include "geometry_json.h"
#include "table_group.h"
#include "webview/monitors.h"

namespace webview::detail {

namespace {

constexpr ArgSpec kLabel[] = {{"label", ArgType::String}};
// monitor_at dereferences x and y without a check, so both must stay required here.
constexpr ArgSpec kPoint[] = {{"label", ArgType::String}, {"x", ArgType::F64, true}, {"y", ArgType::F64, true}};

// Turns a query's result into JSON. For bool, double and std::string these plain overloads win
// over the template; other types go to the to_json functions of geometry_json.h. A query with a
// new result type needs an overload here or a to_json there, or it will not compile.
nlohmann::json json_of(bool value) { return value; }
nlohmann::json json_of(double value) { return value; }
nlohmann::json json_of(const std::string& value) { return value; }
template <class T>
nlohmann::json json_of(const T& value) {
    return to_json(value);
}

// Differs from `answer` in table_group.h by building the value through json_of, which knows the
// geometry types.
template <class T>
void answer_json(Invocation& call, const Result<T>& result) {
    if (result) {
        std::move(call.responder).resolve(json_of(result.value()));
    } else {
        std::move(call.responder).reject(result.error().display_text());
    }
}

// The window the command is about, or nullopt after rejecting the call.
std::optional<Window> target_window(App& app, Invocation& call, const CommandArgs& args) {
    const std::string* label = args.string("label");
    // Without a label the calling window is used and no lookup takes place.
    if (!label) return call.window;
    std::optional<Window> window = app.get_window(*label);
    if (!window) std::move(call.responder).reject("window `" + *label + "` not found");
    return window;
}

// Makes a handler from a Window member function. The member is a template argument, not a captured
// value, so each instance is an ordinary function that fits the table's function pointer. If
// target_window comes back empty the call is already rejected and nothing more is done.
template <auto Query>
void window_query(App& app, Invocation& call, const CommandArgs& args) {
    if (std::optional<Window> window = target_window(app, call, args)) answer_json(call, ((*window).*Query)());
}

// The same for free functions about the display as a whole. No window is involved, so a label in
// the call is not looked up and an unknown one does not reject it.
template <auto Query>
void display_query(App&, Invocation& call, const CommandArgs&) {
    answer_json(call, Query());
}

void get_all_windows(App& app, Invocation& call, const CommandArgs&) {
    nlohmann::json labels = nlohmann::json::array();
    for (const Window& window : app.windows()) labels.push_back(window.label());
    std::move(call.responder).resolve(std::move(labels));
}

void monitor_at(App& app, Invocation& call, const CommandArgs& args) {
    // The window itself is not used; the lookup is there to reject an unknown label. It must
    // return then, as the call has been answered.
    if (!target_window(app, call, args)) return;
    answer_json(call, monitor_from_point(*args.f64("x"), *args.f64("y")));
}

// Toggles only a resizable window. For a fixed-size one the window is left as it is and the call
// is answered from a default Status.
void toggle_maximize(App& app, Invocation& call, const CommandArgs& args) {
    std::optional<Window> window = target_window(app, call, args);
    if (!window) return;
    Result<bool> resizable = window->is_resizable();
    // When the query itself fails, the call is rejected before anything about the window changes.
    if (!resizable) return std::move(call.responder).reject(resizable.error().display_text());
    answer(call, resizable.value() ? window->toggle_maximize() : Status{});
}

// Android activities and iOS scenes have no counterpart here.
void not_on_this_platform(App&, Invocation& call, const CommandArgs&) {
    // Keeps the part after the bar: "plugin:window|activity_name" gives "activity_name". Without a
    // bar, find returns npos, npos + 1 wraps to 0, and the whole command is kept.
    std::move(call.responder).reject(call.command.substr(call.command.find('|') + 1) +
                                     ": not available on this platform");
}

// Each row ties a handler to the specs it relies on: monitor_at has to be paired with kPoint,
// while the others read at most a label.
constexpr GroupCommand kCommands[] = {
    {"activity_name", kLabel, not_on_this_platform},
    {"available_monitors", kLabel, display_query<available_monitors>},
    {"current_monitor", kLabel, window_query<&Window::current_monitor>},
    {"cursor_position", kLabel, display_query<cursor_position>},
    {"get_all_windows", kLabel, get_all_windows},
    {"inner_position", kLabel, window_query<&Window::inner_position>},
    {"inner_size", kLabel, window_query<&Window::inner_size>},
    {"internal_toggle_maximize", kLabel, toggle_maximize},
    {"is_always_on_top", kLabel, window_query<&Window::is_always_on_top>},
    {"is_closable", kLabel, window_query<&Window::is_closable>},
    {"is_decorated", kLabel, window_query<&Window::is_decorated>},
    {"is_enabled", kLabel, window_query<&Window::is_enabled>},
    {"is_focused", kLabel, window_query<&Window::is_focused>},
    {"is_fullscreen", kLabel, window_query<&Window::is_fullscreen>},
    {"is_maximizable", kLabel, window_query<&Window::is_maximizable>},
    {"is_maximized", kLabel, window_query<&Window::is_maximized>},
    {"is_minimizable", kLabel, window_query<&Window::is_minimizable>},
    {"is_minimized", kLabel, window_query<&Window::is_minimized>},
    {"is_resizable", kLabel, window_query<&Window::is_resizable>},
    {"is_visible", kLabel, window_query<&Window::is_visible>},
    {"monitor_from_point", kPoint, monitor_at},
    {"outer_position", kLabel, window_query<&Window::outer_position>},
    {"outer_size", kLabel, window_query<&Window::outer_size>},
    {"primary_monitor", kLabel, display_query<primary_monitor>},
    {"scale_factor", kLabel, window_query<&Window::scale_factor>},
    {"scene_identifier", kLabel, not_on_this_platform},
    {"theme", kLabel, window_query<&Window::theme>},
    {"title", kLabel, window_query<&Window::title>},
};

}  // namespace

// No setup step is passed: the handlers read windows and monitors afresh on each call and file no
// state in the App.
std::unique_ptr<CommandGroup> make_window_group() { return make_table_group("window", kCommands); }

}  // namespace webview::detail
