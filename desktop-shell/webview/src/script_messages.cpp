// The fallback page channel: WebKit script messages, which only the
// layer's private world of a main frame can send, answered by running a
// settle script for the document that sent them.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app_core.h"
#include "gobject_ptr.h"
#include "page_scripts.h"
#include "call_claim.h"
#include "script_message_args.h"
#include "webview/main_thread.h"
#include "webview/page_message.h"
#include "window_core.h"
#include "window_signals.h"

namespace webview::detail {

namespace {

// Answers one script message by running a script in the page that sent it. It holds the window
// weakly, so a command that is still running does not keep a closed window alive.
class ScriptMessageSink final : public ResponseSink {
public:
    ScriptMessageSink(std::weak_ptr<WindowCore> window, std::string document, std::uint64_t callback)
        : window_(std::move(window)), document_(std::move(document)), callback_(callback) {}

    void send(InvokeResponse response) override {
        // The task captures copies instead of `this`: the responder drops its reference to the
        // sink right after send(), which may be before a posted task runs.
        auto answer = [window = window_, document = document_, callback = callback_,
                       response = std::move(response)] {
            auto core = window.lock();
            // Checked when the task runs, not when it is queued, since the window can close in
            // between; the answer is then dropped.
            if (!core || !core->alive || !core->view) return;
            const std::string script = settle_script(document, callback, response);
            evaluate_in_page(*core, script);
        };
        if (is_main_thread()) {
            answer();
        } else {
            post_to_main(std::move(answer));
        }
    }

private:
    static std::string settle_script(const std::string& document, std::uint64_t callback,
                                     const InvokeResponse& response) {
        switch (response.kind) {
            case InvokeResponse::Kind::Json:
                return make_settle_script(document, callback, true, response.value, false);
            case InvokeResponse::Kind::Bytes:
                // Bytes travel as a JSON array of numbers, so the bytes 1 and 255 become [1,255],
                // and the last argument marks them as bytes.
                return make_settle_script(document, callback, true, nlohmann::json(response.bytes), true);
            case InvokeResponse::Kind::Error:
                break;
        }
        return make_settle_script(document, callback, false, response.error, false);
    }

    std::weak_ptr<WindowCore> window_;
    std::string document_;
    std::uint64_t callback_;
};

// The callback id: a non-negative integer, or none.
std::optional<std::uint64_t> callback_member(JSCValue* message) {
    auto member = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(message, "callback"));
    if (!jsc_value_is_number(member.get())) return std::nullopt;
    const double id = jsc_value_to_double(member.get());
    // Below 2^53 a double holds every integer exactly, so the id survives the conversion
    // unchanged. The negated range test also turns away NaN, for which every comparison is false.
    // For example, 7 is accepted, while 1.5 and -1 are not.
    if (!(id >= 0 && id < 9007199254740992.0) || std::trunc(id) != id) return std::nullopt;
    return static_cast<std::uint64_t>(id);
}

}  // namespace

// Takes a page message from arrival to dispatch: find the window, read the callback id, build the
// message, claim the call, and only then read its arguments.
void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto core = window_from(data);
    if (!core || !core->alive || !core->view) return;
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    const std::optional<std::uint64_t> callback =
        jsc_value_is_object(message) ? callback_member(message) : std::nullopt;
    // Without a callback id there is nothing to settle in the page, so the message is logged
    // rather than answered.
    if (!callback) {
        std::fprintf(stderr, "a malformed page message was dropped\n");
        return;
    }
    // The private world wrote the document's origin and token; the page
    // cannot reach that world, and sub-frames have none.
    std::string document = string_member(message, "document");
    std::string origin = string_member(message, "origin");
    // Built with an empty body at first, as claim_call() decides before the arguments, which can
    // be large, are converted.
    PageMessage page_message{string_member(message, "command"),
                             InvokeBody{},
                             string_member(message, "key"),
                             origin.empty() ? std::string(kOpaqueOrigin) : std::move(origin),
                             document,
                             string_member(message, "id"),
                             Window(core),
                             Webview(core),
                             std::make_shared<ScriptMessageSink>(core, document, *callback)};
    if (!claim_call(*core, page_message)) return;
    // A reading error is stored here in place of the arguments and travels on with the message,
    // whose sink can still carry an answer to the page.
    page_message.args = message_args(message);
    handle_page_message(*core->app->app, std::move(page_message));
}

}  // namespace webview::detail
