// The fallback page channel: WebKit script messages, answered by running a
// settle script in the page.
#include <cmath>
#include <cstdio>
#include <optional>
#include <memory>
#include <string>

#include "app_core.h"
#include "commands/json_text.h"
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

std::string string_member(JSCValue* message, const char* name) {
    auto member = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(message, name));
    if (!jsc_value_is_string(member.get())) return {};
    char* text = jsc_value_to_string(member.get());
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

// The callback id: a non-negative integer, or none.
std::optional<std::uint64_t> callback_member(JSCValue* message) {
    auto member = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(message, "callback"));
    if (!jsc_value_is_number(member.get())) return std::nullopt;
    const double id = jsc_value_to_double(member.get());
    if (!(id >= 0 && id < 9007199254740992.0) || std::trunc(id) != id) return std::nullopt;
    return static_cast<std::uint64_t>(id);
}

// A member's JSON text as JavaScript writes it: every string whole, a lone
// surrogate as its escape (which the reader replaces).
Result<std::string> json_member(JSCValue* message, const char* name) {
    auto member = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(message, name));
    char* text = jsc_value_to_json(member.get(), 0);
    JSCContext* context = jsc_value_get_context(member.get());
    JSCException* exception = jsc_context_get_exception(context);
    // Writing runs out of stack only on nesting far beyond the reader's limit.
    const bool too_deep = exception && g_strcmp0(jsc_exception_get_name(exception), "RangeError") == 0;
    if (exception) jsc_context_clear_exception(context);
    if (!text) return Error{too_deep ? args_too_deep_text() : std::string(kArgsNotJson)};
    std::string json(text);
    g_free(text);
    return json;
}

Result<InvokeBody> bytes_body(Result<std::string> text) {
    if (!text) return text.error();
    Result<nlohmann::json> bytes = read_json_text(text.value());
    if (!bytes || !bytes->is_array()) return Error{"the command arguments are not bytes"};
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

// The arguments: "bytes" (an array of byte values) when the page passed
// bytes, else "argsJson" (their JSON text, as the page API sends them) or
// "args" (a value); none reads as an empty object.
Result<InvokeBody> message_args(JSCValue* message) {
    auto member = [&](const char* name) {
        return GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(message, name));
    };
    if (!jsc_value_is_undefined(member("bytes").get())) return bytes_body(json_member(message, "bytes"));
    Result<std::string> text = std::string();
    if (jsc_value_is_string(member("argsJson").get())) {
        text = string_member(message, "argsJson");  // JSON text is well-formed: it converts whole
    } else if (!jsc_value_is_undefined(member("args").get())) {
        text = json_member(message, "args");
    } else {
        return InvokeBody(nlohmann::json::object());
    }
    if (!text) return text.error();
    Result<nlohmann::json> args = read_json_text(text.value());
    if (!args) return args.error();
    return InvokeBody(std::move(args).value());
}

}  // namespace

void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto core = window_from(data);
    if (!core || !core->alive || !core->view) return;
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    const std::optional<std::uint64_t> callback =
        jsc_value_is_object(message) ? callback_member(message) : std::nullopt;
    if (!callback) {
        std::fprintf(stderr, "a malformed page message was dropped\n");
        return;
    }
    const char* uri = webkit_web_view_get_uri(core->view.get());
    PageMessage page_message{string_member(message, "command"),
                             message_args(message),
                             string_member(message, "key"),
                             uri ? uri : "",
                             Window(core),
                             Webview(core),
                             std::make_shared<ScriptMessageSink>(core, *callback)};
    handle_page_message(*core->app->app, std::move(page_message));
}

}  // namespace webview::detail
