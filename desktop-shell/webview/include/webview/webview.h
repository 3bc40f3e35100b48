// The webview of a window: navigation, current address, browsing data and
// native access. Same threading rules as Window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "webview/result.h"

typedef struct _WebKitWebView WebKitWebView;  // NOLINT: the WebKit type, for native access

namespace urlkit {
class Url;
}

namespace webview {

class App;
class Window;

namespace detail {
struct WindowCore;
}

class Webview {
public:
    const std::string& label() const;
    App& app() const;
    Window window() const;

    Status navigate(const urlkit::Url& url);
    Status reload();
    // The current address; empty when the webview has none yet.
    Result<std::string> url() const;
    // Clears every kind of website data (cookies, storage, caches) of the
    // application's network session. Off the main thread the call returns when
    // clearing is done; on the main thread it returns once clearing has
    // started, and later navigate()/reload() calls on this webview wait for it.
    Status clear_browsing_data();
    // Runs page script in the main frame; the outcome is not reported back.
    Status eval(std::string script);

    // Runs `fn` with the native webview on the main thread (at once there,
    // else handed over and waited for).
    Status with_webview(std::function<void(WebKitWebView*)> fn);

    friend bool operator==(const Webview& a, const Webview& b) { return a.core_ == b.core_; }

    explicit Webview(std::shared_ptr<detail::WindowCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<detail::WindowCore>& core() const { return core_; }

private:
    std::shared_ptr<detail::WindowCore> core_;
};

}  // namespace webview
