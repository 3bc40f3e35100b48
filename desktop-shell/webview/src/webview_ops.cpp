// Webview operations: each runs on the main thread while the window lives.
#include <webkit2/webkit2.h>

#include <cstdio>
#include <future>

#include "app_core.h"
#include "urlkit/url.h"
#include "webview/app.h"
#include "webview/webview.h"
#include "window_core.h"

namespace webview {

using detail::WindowCore;

namespace {

// Turns a callable without a result into a Status: success means that `fn` ran, not that what it
// started has finished or worked.
template <class F>
Status on_view(const std::shared_ptr<WindowCore>& core, F&& fn) {
    return detail::with_live_window<Status>(core, [fn = std::forward<F>(fn)](WindowCore& w) mutable {
        fn(w.view.get(), w);
        return Status{};
    });
}

// Runs `fn` now, or after the website-data clears in flight have finished.
void after_pending_clears(WindowCore& core, std::function<void()> fn) {
    // A load started during a clear could have its fresh data wiped by it, so `fn` waits in
    // after_clear until the count is zero.
    if (core.pending_clears > 0) {
        core.after_clear.push_back(std::move(fn));
    } else {
        fn();
    }
}

struct ClearRequest {
    std::weak_ptr<WindowCore> window;
    std::function<void(Status)> done;
};

void on_cleared(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the request that start_clear allocated, so it is freed on every path out of here.
    std::unique_ptr<ClearRequest> request(static_cast<ClearRequest*>(data));
    GError* error = nullptr;
    Status status;
    if (!webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error)) {
        status = Status::failure(error ? error->message : "clearing the website data failed");
        g_clear_error(&error);
    }
    // Only the last clear in flight lets the waiting loads go. The list is moved out first, so a
    // callback that adds to after_clear cannot disturb the loop. Waiting loads start before `done`
    // reports.
    if (auto core = request->window.lock(); core && --core->pending_clears == 0) {
        auto waiting = std::move(core->after_clear);
        core->after_clear.clear();
        for (auto& fn : waiting) fn();
    }
    request->done(status);
}

void start_clear(const std::shared_ptr<WindowCore>& core, std::function<void(Status)> done) {
    WebKitWebsiteDataManager* manager = webkit_web_view_get_website_data_manager(core->view.get());
    if (!manager) {
        done(Status::failure("the webview has no website data manager"));
        return;
    }
    // Counted before the clear starts; on_cleared takes it off again, also after a failure.
    ++core->pending_clears;
    webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_ALL, 0, nullptr, on_cleared,
                                      new ClearRequest{core, std::move(done)});
}

}  // namespace

const std::string& Webview::label() const { return core_->label; }
App& Webview::app() const { return *core_->app->app; }
Window Webview::window() const { return Window(core_); }

Status Webview::navigate(const urlkit::Url& url) {
    std::weak_ptr<WindowCore> weak = core_;
    return on_view(core_, [weak, uri = url.href()](WebKitWebView*, WindowCore& core) {
        // The closure may be stored in the core itself, so a shared pointer here would form a
        // cycle. The view is tested again because the window may have been released while the load
        // waited.
        after_pending_clears(core, [weak, uri] {
            if (auto live = weak.lock(); live && live->view) webkit_web_view_load_uri(live->view.get(), uri.c_str());
        });
    });
}

Status Webview::reload() {
    std::weak_ptr<WindowCore> weak = core_;
    return on_view(core_, [weak](WebKitWebView*, WindowCore& core) {
        after_pending_clears(core, [weak] {
            if (auto live = weak.lock(); live && live->view) webkit_web_view_reload(live->view.get());
        });
    });
}

Result<std::string> Webview::url() const {
    return detail::with_live_window<Result<std::string>>(core_, [](WindowCore& w) {
        const char* uri = webkit_web_view_get_uri(w.view.get());
        return Result<std::string>(std::string(uri ? uri : ""));
    });
}

Status Webview::clear_browsing_data() {
    // The main thread cannot wait for the result, since on_cleared needs the main loop to run. It
    // returns success once the clear is requested, and a later failure goes only to stderr.
    if (is_main_thread()) {
        return detail::with_live_window<Status>(core_, [core = core_](WindowCore&) {
            start_clear(core, [](const Status& status) {
                if (!status) std::fprintf(stderr, "clearing the website data failed: %s\n", status.error().message.c_str());
            });
            return Status{};
        });
    }
    // Shared because std::function needs a copyable callable and std::promise is not copyable.
    auto finished = std::make_shared<std::promise<Status>>();
    auto future = finished->get_future();
    Status started = detail::with_live_window<Status>(core_, [core = core_, finished](WindowCore&) {
        start_clear(core, [finished](Status status) { finished->set_value(std::move(status)); });
        return Status{};
    });
    // Without this return a closed window would block forever below, as nothing would ever set the
    // promise.
    if (!started) return started;
    return future.get();
}

Status Webview::eval(std::string script) {
    return on_view(core_, [script = std::move(script)](WebKitWebView* view, WindowCore&) {
        // No callback is passed, so neither the script's value nor an exception it throws is
        // reported.
        webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
    });
}

Status Webview::with_webview(std::function<void(WebKitWebView*)> fn) {
    return on_view(core_, [fn = std::move(fn)](WebKitWebView* view, WindowCore&) { fn(view); });
}

}  // namespace webview
