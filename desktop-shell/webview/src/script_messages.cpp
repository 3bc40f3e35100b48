// The fallback page channel: WebKit script messages, answered by running a
// settle script in the page.
#include <cstdio>
#include <memory>
#include <string>

#include "app_core.h"
#include "commands/js_value_json.h"
#include "gobject_ptr.h"
#include "page_scripts.h"
#include "webview/main_thread.h"
#include "webview/page_message.h"
#include "window_core.h"
#include "window_signals.h"

namespace webview::detail {

namespace {

class ScriptMessageSink final : public ResponseSink {
public:
    ScriptMessageSink(std::weak_ptr<WindowCore> window, std::uint64_t callback)
        : window_(std::move(window)), callback_(callback) {}

    void send(InvokeResponse response) override {
        auto answer = [window = window_, callback = callback_, response = std::move(response)] {
            auto core = window.lock();
            if (!core || !core->alive || !core->view) return;
            const std::string script = settle_script(callback, response);
            webkit_web_view_evaluate_javascript(core->view.get(), script.c_str(), static_cast<gssize>(script.size()),
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
        };
        if (is_main_thread()) {
            answer();
        } else {
            post_to_main(std::move(answer));
        }
    }

private:
    static std::string settle_script(std::uint64_t callback, const InvokeResponse& response) {
        switch (response.kind) {
            case InvokeResponse::Kind::Json:
                return make_settle_script(callback, true, response.value, false);
            case InvokeResponse::Kind::Bytes:
                return make_settle_script(callback, true, nlohmann::json(response.bytes), true);
            case InvokeResponse::Kind::Error:
                break;
        }
        return make_settle_script(callback, false, response.error, false);
    }

    std::weak_ptr<WindowCore> window_;
    std::uint64_t callback_;
};

// The message as JSON. Its arguments are read from the JavaScript value
// directly; a bytes array goes through its JSON text (one JavaScript value
// per byte would cost far more).
nlohmann::json message_json(JSCValue* value) {
    if (!jsc_value_is_object(value)) return nullptr;
    nlohmann::json message = nlohmann::json::object();
    for (const char* name : {"command", "key", "callback", "args"}) {
        auto member = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(value, name));
        if (jsc_value_is_undefined(member.get())) continue;
        std::optional<nlohmann::json> converted = json_from_js_value(member.get());
        if (!converted) return nullptr;
        message[name] = std::move(*converted);
    }
    auto bytes = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(value, "bytes"));
    if (!jsc_value_is_undefined(bytes.get())) {
        char* text = jsc_value_to_json(bytes.get(), 0);
        nlohmann::json parsed = text ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json(nullptr);
        g_free(text);
        message["bytes"] = parsed.is_discarded() ? nlohmann::json(nullptr) : std::move(parsed);
    }
    return message;
}

// Takes the arguments out of `message` (they may be large: moved, not copied).
Result<InvokeBody> take_message_args(nlohmann::json& message) {
    auto bytes = message.find("bytes");
    if (bytes == message.end()) {
        auto args = message.find("args");
        return InvokeBody(args == message.end() ? nlohmann::json::object() : std::move(*args));
    }
    if (!bytes->is_array()) return Error{"the command arguments are not bytes"};
    std::vector<std::uint8_t> data;
    data.reserve(bytes->size());
    for (const auto& byte : *bytes) {
        if (!byte.is_number_unsigned() || byte.get<std::uint64_t>() > 255) {
            return Error{"the command arguments are not bytes"};
        }
        data.push_back(static_cast<std::uint8_t>(byte.get<std::uint64_t>()));
    }
    return InvokeBody(std::move(data));
}

}  // namespace

void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto core = window_from(data);
    if (!core || !core->alive || !core->view) return;
    nlohmann::json message = message_json(webkit_javascript_result_get_js_value(result));
    auto text_field = [&](const char* name) {
        auto it = message.is_object() ? message.find(name) : message.end();
        return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto callback = message.is_object() ? message.find("callback") : message.end();
    if (callback == message.end() || !callback->is_number_unsigned()) {
        std::fprintf(stderr, "a malformed page message was dropped\n");
        return;
    }
    const char* uri = webkit_web_view_get_uri(core->view.get());
    PageMessage page_message{text_field("command"),
                             take_message_args(message),
                             text_field("key"),
                             uri ? uri : "",
                             Window(core),
                             Webview(core),
                             std::make_shared<ScriptMessageSink>(core, callback->get<std::uint64_t>())};
    handle_page_message(*core->app->app, std::move(page_message));
}

}  // namespace webview::detail
