// Page commands over the IPC scheme and over script messages, a wrong key,
// and the page API in sub-frames.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "allow_all_access.h"
#include "harness.h"
#include "http_server.h"
#include "test_pages.h"
#include "urlkit/url.h"

namespace gui_test {

namespace {

// The answers are the same on both roads; just `viaScheme` and `blocked` change, and they are
// opposites. With `via_scheme` false the page must report that the scheme was blocked and still
// get each answer listed here.
nlohmann::json expected_invoke_report(bool via_scheme) {
    return {
        {"echo", {{"resolved", {{"a", 1}, {"text", "ü\"\\\u2028"}, {"nothing", nullptr}, {"list", {true}}}}}},
        {"fail", {{"rejected", "boom"}}},
        {"declined", {{"rejected", "Command decline not found"}}},
        {"noGroup", {{"rejected", "plugin nothing not found"}}},
        {"groupDeclined", {{"rejected", "Command nope not found"}}},
        {"bytes", {0, 1, 254, 255}},
        {"later", {{"resolved", 7}}},
        {"unanswered", {{"rejected", "command drop ended without an answer"}}},
        {"viaScheme", via_scheme},
        {"blocked", !via_scheme},
        {"os", "linux"},
    };
}

// The bool has no reader; defining it makes register_scenario() run during static initialisation,
// so the name is known when main() looks it up.
const bool invoke_registered = register_scenario(
    "invoke_over_scheme", {{}, [](Harness& h) { h.open("main", "invoke.html"); }, [](Harness& h) {
                               h.expect_report("invoke", expected_invoke_report(true));
                               h.pass();
                           }});

const bool fallback_registered = register_scenario(
    "invoke_over_script_messages",
    {{}, [](Harness& h) { h.open("main", "invoke_csp.html"); }, [](Harness& h) {
         h.expect_report("invoke", expected_invoke_report(false));
         h.pass();
     }});

// Maps `/frames.html` to the page file `frames.html`. A missing or empty file leaves the body
// empty and turns the status into 404.
webview::SchemeResponse serve_other(const webview::SchemeRequest& request) {
    webview::SchemeResponse response;
    std::string name = request.path.empty() ? "" : request.path.substr(1);
    response.body = read_page(name);
    if (response.body.empty()) response.status = 404;
    return response;
}

const bool frames_registered = register_scenario(
    "init_scripts_main_frame_only",
    {[](webview::Builder& b) { b.uri_scheme("other", serve_other); },
     [](Harness& h) { h.open("main", "frames.html"); },
     [](Harness& h) {
         // What a sub-frame must report: neither object of the page API and no extra globals. The
         // empty list is spelled json::array() because plain braces would make a null, which does
         // not compare equal to an empty array.
         const nlohmann::json unseen = {{"api", "undefined"}, {"internals", "undefined"}, {"globals", nlohmann::json::array()}};
         h.expect_report("frames", {{"main", {{"api", "object"}, {"internals", "object"}}},
                                    {"other", unseen},
                                    {"same", unseen}});
         h.pass();
     }});

// The same call on both roads runs once; a repeat is told so.
const bool once_registered = register_scenario(
    "a_call_runs_once_whatever_road", {{}, [](Harness& h) { h.open("main", "run_once.html"); }, [](Harness& h) {
        // The repeat must be refused without reaching the handler: the first call counts 1, the
        // repeat leaves the counter alone, and so the next call gets 2 and not 3.
        h.expect_report("run_once", {{"scheme", {{"resolved", 1}}},
                                     {"repeat", {{"ok", false}, {"value", "command count was received already"}}},
                                     {"next", {{"resolved", 2}}},
                                     {"tooLong", {{"ok", false}, {"value", "command count: a call id has at most 64 bytes"}}}});
        // Each run of the handler overwrites this report, so 2 is the number of runs in total:
        // neither the repeat nor the call with the long id was counted.
        h.expect_report("counted", 2);
        h.pass();
    }});

// Stderr goes to a file while the scenario runs, so the driver can read it.
std::string stderr_file;
// Descriptor of the real stderr, filled by capture_stderr() and put back by captured_stderr().
int saved_stderr = -1;

// Used as the configure hook, so the redirection is in place before the application is built.
// After dup2() descriptor 2 refers to the file by itself, and the descriptor from mkstemp() can be
// closed.
void capture_stderr(webview::Builder&) {
    char path[] = "/tmp/webview-stderr-XXXXXX";
    int fd = mkstemp(path);
    stderr_file = path;
    saved_stderr = dup(STDERR_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
}

// What went to stderr so far; stderr is the real one again afterwards.
std::string captured_stderr() {
    dup2(saved_stderr, STDERR_FILENO);
    std::ifstream in(stderr_file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    unlink(stderr_file.c_str());
    return text;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: `aa` is
    // found twice in `aaa`.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

const bool wrong_key_registered = register_scenario(
    "wrong_key_never_answered",
    {capture_stderr, [](Harness& h) { h.open("main", "wrong_key.html"); }, [](Harness& h) {
         auto outcome = h.wait_for("wrong_key");
         h.expect(outcome.has_value(), "no report from the page");
         // Taken before the checks below: it puts the real stderr back, so the message of a
         // failing check is printed there and not into the file.
         const std::string text = captured_stderr();
         h.expect((*outcome)["fetch"] == "pending", "the wrong-key request was settled: " + outcome->dump());
         h.expect(!h.has("echo-called"), "a wrong-key command reached its handler");
         // No answer is not enough: the call must also have been stopped before the access check,
         // so `echo` may not appear among the checked commands.
         for (const auto& entry : test_access::checked()) {
             h.expect(entry.command != "echo", "a wrong-key command reached the access check");
         }
         h.expect(count_of(text, "wrong invoke key") == 2, "expected two wrong-key lines, stderr was:\n" + text);
         h.expect(text.find(h.app().invoke_key()) == std::string::npos, "stderr names the key");
         h.expect(text.find("not-the-key") == std::string::npos, "stderr names the wrong key");
         h.pass();
     }});

// Written by the setup hook on the main thread and read by the driver, whose thread starts only
// after the setup hook has returned.
std::string remote_origin;

// A page of a remote origin calls commands over the IPC scheme; the access
// check sees the request's Origin.
Scenario remote_scenario(std::string (*start_server)()) {
    // The server starter is passed as a function and called in the setup hook, so registering the
    // scenario starts nothing and the server comes up on the main thread.
    return {{},
            [start_server](Harness& h) {
                remote_origin = start_server();
                auto url = urlkit::Url::parse(remote_origin + "/invoke.html");
                auto window = h.app().window_builder("main", webview::WindowUrl::external(*url)).build();
                h.expect(window.ok(), "cannot open the remote page");
            },
            [](Harness& h) {
                h.expect_report("invoke", expected_invoke_report(true));
                bool saw_remote = false;
                // No checked command may count as local, and at least one must carry the server's
                // origin. The URL compared is the origin plus `/`, without `invoke.html`, because
                // it stems from the Origin header and not from the page address.
                for (const auto& entry : test_access::checked()) {
                    h.expect(!entry.local, "a remote page was classified local: " + entry.command);
                    saw_remote = saw_remote || entry.remote_url == remote_origin + "/";
                }
                h.expect(saw_remote, "the page origin was not the request's Origin");
                h.pass();
            }};
}

const bool remote_registered = register_scenario("remote_origin_over_scheme", remote_scenario(start_http_server));
const bool secure_registered =
    register_scenario("secure_remote_origin_over_scheme", remote_scenario(start_https_server));

}  // namespace
}  // namespace gui_test
