/*
 * Answers the commands of the test pages by comparing the command name, and files reports in the
 * harness for the driver to check. Answering moves the responder out of the call, so each branch
 * uses it once. The return value tells the layer whether the command was taken; false leaves the
 * answer to the layer.
 */
#include "test_commands.h"

#include <thread>

#include "webview/app.h"

namespace gui_test {

namespace {

// Gives a shared null when the call carries bytes, so the reference returned is valid in both
// cases.
const nlohmann::json& json_args(const webview::Invocation& call) {
    static const nlohmann::json none;
    const auto* args = std::get_if<nlohmann::json>(&call.args);
    return args ? *args : none;
}

}  // namespace

bool handle_test_command(webview::App& app, Harness& harness, webview::Invocation& call) {
    const nlohmann::json& args = json_args(call);
    if (call.command == "test_report") {
        harness.report(args.value("name", ""), args.value("value", nlohmann::json()));
        std::move(call.responder).resolve(nullptr);
    } else if (call.command == "echo") {
        harness.report("echo-called", true);
        std::move(call.responder).resolve(args);
    } else if (call.command == "echo_bytes") {
        const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&call.args);
        if (bytes) {
            std::move(call.responder).resolve_bytes(*bytes);
        } else {
            std::move(call.responder).reject("expected bytes");
        }
    } else if (call.command == "count") {
        // Kept for the life of the process; each scenario has its own process, so the count starts
        // from 0 in each run.
        static int calls = 0;
        harness.report("counted", ++calls);
        std::move(call.responder).resolve(calls);
    } else if (call.command == "fail") {
        std::move(call.responder).reject(args.value("message", ""));
    } else if (call.command == "later") {
        // The task may run after this function has returned, so it owns the responder and a copy
        // of the value; `args` refers into the call.
        app.spawn_task([responder = std::move(call.responder), value = args.value("value", nlohmann::json())]() mutable {
            std::this_thread::sleep_for(50ms);
            std::move(responder).resolve(value);
        });
    } else if (call.command == "drop") {
        // The responder is destroyed at the end of this branch without an answer, and the page is
        // expected to see a rejection for it.
        webview::Responder dropped = std::move(call.responder);
    } else {
        return false;
    }
    return true;
}

}  // namespace gui_test
