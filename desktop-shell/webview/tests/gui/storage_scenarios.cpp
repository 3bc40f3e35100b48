// Clearing the website data of a webview, from a worker and on the main thread.
#include "harness.h"
#include "http_server.h"
#include "urlkit/url.h"
#include "webview/main_thread.h"

namespace gui_test {

namespace {

std::string origin;

urlkit::Url visit(int n) { return *urlkit::Url::parse(origin + "/storage.html?visit=" + std::to_string(n)); }

const nlohmann::json kEmpty = {{"cookie", ""}, {"stored", nullptr}};
const nlohmann::json kKept = {{"cookie", "mark=1"}, {"stored", "set"}};

const bool clear_registered = register_scenario(
    "clear_browsing_data_before_navigation",
    {{},
     [](Harness& h) {
         origin = start_http_server();
         auto window = h.app().window_builder("main", webview::WindowUrl::external(visit(0))).build();
         h.expect(window.ok(), "cannot open the page");
     },
     [](Harness& h) {
         webview::Webview view = h.app().get_window("main")->webview();
         h.expect_report("storage-0", kEmpty);
         h.expect(view.navigate(visit(1)).ok(), "navigate failed");
         h.expect_report("storage-1", kKept);

         // From a worker: the call returns once the data is gone.
         h.expect(view.clear_browsing_data().ok(), "clearing from a worker failed");
         h.expect(view.navigate(visit(2)).ok(), "navigate failed");
         h.expect_report("storage-2", kEmpty);

         // On the main thread: the navigation right after waits for the clearing.
         h.expect(view.navigate(visit(3)).ok(), "navigate failed");
         h.expect_report("storage-3", kKept);
         webview::Status both = webview::call_on_main([&] {
             webview::Status cleared = view.clear_browsing_data();
             return cleared ? view.navigate(visit(4)) : cleared;
         });
         h.expect(both.ok(), "clear and navigate on the main thread failed");
         h.expect_report("storage-4", kEmpty);
         h.pass();
     }});

}  // namespace
}  // namespace gui_test
