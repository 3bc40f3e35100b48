/*
 * Lets pages subscribe to application events and send them. listen and unlisten edit the
 * page_listeners of the calling webview's window, filed under the calling document; emit and
 * emit_to pass the event name and payload on to the App. Each call is answered once through its
 * responder: when event_name returns nullptr it has already rejected the call, so handle just
 * returns true.
 */
#include "event_group.h"

#include "webview/app.h"
#include "window_core.h"

namespace webview {

namespace {

// Borrows a value from the call's arguments; nullptr when they are not a JSON object or lack the
// key. The pointer is good only while call.args stays unchanged.
const nlohmann::json* member(const Invocation& call, const char* key) {
    const auto* args = std::get_if<nlohmann::json>(&call.args);
    if (!args || !args->is_object()) return nullptr;
    auto it = args->find(key);
    return it == args->end() ? nullptr : &*it;
}

// The event name argument, or nullptr after rejecting the call.
const std::string* event_name(Invocation& call) {
    const nlohmann::json* name = member(call, "event");
    // The is_string test has to come before get_ref, which throws on a value of another type.
    if (!name || !name->is_string() || !is_valid_event_name(name->get_ref<const std::string&>())) {
        std::move(call.responder).reject("invalid args `event`: an event name of letters, digits, -, /, : and _");
        return nullptr;
    }
    return &name->get_ref<const std::string&>();
}

void answer(Invocation& call, const Status& status) {
    if (status) {
        std::move(call.responder).resolve(nullptr);
    } else {
        std::move(call.responder).reject(status.error().message);
    }
}

class EventGroup final : public CommandGroup {
public:
    std::string_view name() const override { return "event"; }

    bool handle(App& app, std::string_view command, Invocation& call) override {
        if (command == "listen" || command == "unlisten") {
            const std::string* name = event_name(call);
            if (!name) return true;
            // The calling document hears the event from now on (until it
            // unlistens, or another document replaces it).
            detail::WindowCore& window = *call.webview.core();
            if (command == "unlisten") {
                window.page_listeners.remove(call.document, *name);
                // The page gets null whether or not the document was listening: the removal's
                // outcome is not looked at.
                std::move(call.responder).resolve(nullptr);
            } else if (call.document.empty() || call.document.size() > detail::kMaxPageTokenLength) {
                std::move(call.responder).reject("listen: the calling document has no token");
            } else {
                answer(call, window.page_listeners.add(call.document, *name));
            }
            return true;
        }
        const nlohmann::json* payload = member(call, "payload");
        // A call without a payload sends JSON null.
        const nlohmann::json none;
        if (command == "emit") {
            if (const std::string* name = event_name(call)) answer(call, app.emit(*name, payload ? *payload : none));
            return true;
        }
        if (command == "emit_to") {
            const nlohmann::json* target = member(call, "target");
            // "main" and {"label": "main"} name the same target. An object without a label stays
            // an object and fails the string test below.
            if (target && target->is_object() && target->contains("label")) target = &(*target)["label"];
            if (!target || !target->is_string()) {
                std::move(call.responder).reject("invalid args `target`: a window label");
                return true;
            }
            if (const std::string* name = event_name(call)) {
                answer(call, app.emit_to(target->get_ref<const std::string&>(), *name, payload ? *payload : none));
            }
            return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<CommandGroup> make_event_group() { return std::make_unique<EventGroup>(); }

}  // namespace webview
