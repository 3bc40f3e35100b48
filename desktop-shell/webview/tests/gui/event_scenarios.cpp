// Events to the pages of several windows and to native listeners.
#include <atomic>

#include "harness.h"

namespace gui_test {

namespace {

std::atomic<int> native_pings{0};
std::atomic<int> native_pongs{0};

const bool events_registered = register_scenario(
    "events_reach_pages_and_listeners",
    {{},
     [](Harness& h) {
         h.app().listen("test://ping", [](const webview::Event&) { ++native_pings; });
         h.app().listen("test://pong", [](const webview::Event&) { ++native_pongs; });
         h.open("one", "events.html?label=one");
         h.open("two", "events.html?label=two");
     },
     [](Harness& h) {
         h.expect(h.wait_for("listening-one").has_value(), "window one is not listening");
         h.expect(h.wait_for("listening-two").has_value(), "window two is not listening");

         h.expect(h.app().emit("test://ping", {{"n", 1}}).ok(), "emit failed");
         h.expect_report("ping-one-1", {{"n", 1}});
         h.expect_report("ping-two-1", {{"n", 1}});
         // Window one answered with an event of its own and stopped listening.
         h.expect_report("pong-two", {{"from", "one"}});

         h.expect(h.app().emit_to("two", "test://ping", {{"n", 2}}).ok(), "emit_to failed");
         h.expect_report("ping-two-2", {{"n", 2}});
         h.expect(h.app().emit("test://ping", {{"n", 3}}).ok(), "emit failed");
         h.expect_report("ping-two-3", {{"n", 3}});
         h.expect(!h.has("ping-one-2"), "window one still got pings after it stopped listening");

         h.expect(!h.app().emit_to("nobody", "test://ping", nullptr).ok(), "emit_to an unknown window succeeded");
         h.expect(!h.app().emit("bad name", nullptr).ok(), "an invalid event name was sent");
         h.expect(native_pings == 3, "native listener got " + std::to_string(native_pings) + " pings");
         h.expect(native_pongs == 1, "native listener got " + std::to_string(native_pongs) + " pongs");
         h.pass();
     }});

}  // namespace
}  // namespace gui_test
