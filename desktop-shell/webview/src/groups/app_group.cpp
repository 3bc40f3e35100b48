// The "app" command group: the application's identity from its manifest,
// the layer's own version, and the page's registrations for application
// events.
//   name, version, identifier, layer_version -> string
//   bundle_type -> "appimage" when run from an AppImage, else null
//   supports_multiple_windows -> true
//   register_listener {event, handler} -> null   (handler: the page's callback id)
//   remove_listener {event, channelId} -> null
#include <map>
#include <mutex>
#include <set>

#include "builtin_group_list.h"
#include "table_group.h"
#include "webview/acl.h"

namespace webview::detail {

namespace {

// The version of this webview layer.
constexpr std::string_view kLayerVersion = "0.1.0";

constexpr ArgSpec kRegister[] = {{"event", ArgType::String, true}, {"handler", ArgType::U64, true}};
constexpr ArgSpec kRemove[] = {{"event", ArgType::String, true}, {"channelId", ArgType::U64, true}};

// Which page callbacks listen for which application event, by webview.
struct AppEventListeners {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::set<std::uint64_t>> callbacks;  // (webview, event)
};

std::string version_text(const SemVer& version) {
    auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const auto& part : parts) text += (text.empty() ? "" : ".") + part;
        return text;
    };
    std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                       std::to_string(version.patch);
    if (!version.pre_release.empty()) text += "-" + join(version.pre_release);
    if (!version.build_metadata.empty()) text += "+" + join(version.build_metadata);
    return text;
}

void register_listener(App& app, Invocation& call, const CommandArgs& args) {
    auto& listeners = app.state<AppEventListeners>();
    std::lock_guard lock(listeners.mutex);
    listeners.callbacks[{call.webview_label(), *args.string("event")}].insert(*args.u64("handler"));
    std::move(call.responder).resolve(nullptr);
}

void remove_listener(App& app, Invocation& call, const CommandArgs& args) {
    auto& listeners = app.state<AppEventListeners>();
    const std::string& event = *args.string("event");
    const std::uint64_t id = *args.u64("channelId");
    std::lock_guard lock(listeners.mutex);
    auto it = listeners.callbacks.find({call.webview_label(), event});
    if (it == listeners.callbacks.end() || it->second.erase(id) == 0) {
        return std::move(call.responder)
            .reject("no listener " + std::to_string(id) + " for the event `" + event + "`");
    }
    if (it->second.empty()) listeners.callbacks.erase(it);
    std::move(call.responder).resolve(nullptr);
}

constexpr GroupCommand kCommands[] = {
    {"bundle_type", {},
     [](App& app, Invocation& call, const CommandArgs&) {
         std::move(call.responder).resolve(app.environment().appimage ? nlohmann::json("appimage") : nullptr);
     }},
    {"identifier", {},
     [](App& app, Invocation& call, const CommandArgs&) {
         std::move(call.responder).resolve(app.settings().identifier);
     }},
    {acl::kLayerVersionCommand, {},
     [](App&, Invocation& call, const CommandArgs&) { std::move(call.responder).resolve(kLayerVersion); }},
    {"name", {},
     [](App& app, Invocation& call, const CommandArgs&) { std::move(call.responder).resolve(app.identity().name); }},
    {"register_listener", kRegister, register_listener},
    {"remove_listener", kRemove, remove_listener},
    {"supports_multiple_windows", {},
     [](App&, Invocation& call, const CommandArgs&) { std::move(call.responder).resolve(true); }},
    {"version", {},
     [](App& app, Invocation& call, const CommandArgs&) {
         std::move(call.responder).resolve(version_text(app.identity().version));
     }},
};

}  // namespace

std::unique_ptr<CommandGroup> make_app_group() {
    return make_table_group("app", kCommands, [](App& app) { app.manage<AppEventListeners>(); });
}

}  // namespace webview::detail
