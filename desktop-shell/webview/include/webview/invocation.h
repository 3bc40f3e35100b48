// A page command on its way to a handler, and the one answer it gets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "webview/acl.h"
#include "webview/webview.h"
#include "webview/window.h"

namespace webview {

class App;

// The arguments of a command: a JSON value (usually an object), or raw bytes
// when the page passed an ArrayBuffer or a typed array.
using InvokeBody = std::variant<nlohmann::json, std::vector<std::uint8_t>>;

// What a command answers: a JSON value, raw bytes, or an error text.
struct InvokeResponse {
    enum class Kind { Json, Bytes, Error };
    Kind kind = Kind::Json;
    nlohmann::json value;             // Json
    std::vector<std::uint8_t> bytes;  // Bytes
    std::string error;                // Error
};

namespace detail {
// Where an answer goes (an IPC request, or a script callback in the page).
// Send may be called from any thread.
class ResponseSink {
public:
    virtual ~ResponseSink() = default;
    virtual void send(InvokeResponse response) = 0;
};
}  // namespace detail

// Answers one command exactly once. Every answer consumes the responder
// (call it on an rvalue: std::move(responder).resolve(...)); a responder that
// is destroyed unanswered rejects the call with
// "command <name> ended without an answer", so no page waits forever.
// Any thread may answer.
class Responder {
public:
    Responder() = default;
    Responder(std::shared_ptr<detail::ResponseSink> sink, std::string command);
    Responder(Responder&& other) noexcept;
    Responder& operator=(Responder&& other) noexcept;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    ~Responder();

    void resolve(nlohmann::json value) &&;
    void resolve_bytes(std::vector<std::uint8_t> bytes) &&;
    void reject(std::string message) &&;
    void respond(InvokeResponse response) &&;

    // True while an answer is still owed.
    bool pending() const { return sink_ != nullptr; }

private:
    void finish(InvokeResponse response);

    std::shared_ptr<detail::ResponseSink> sink_;
    std::string command_;
};

// Who sent a page command, as the road that carried it tells: the label of
// the window whose webview made the call and the origin of the document
// that sent it ("https://host[:port]", "app://localhost", or "null" for an
// opaque or unknown origin). Never the window's current address: a load in
// progress or a sub-frame is not the caller.
struct Caller {
    std::string window_label;
    std::string origin;
};

// The origin of a caller whose origin is opaque or unknown.
inline constexpr std::string_view kOpaqueOrigin = "null";

// A page command that passed the invoke key and the access check.
struct Invocation {
    std::string command;  // as sent ("plugin:<group>|<command>" for built-in ones)
    InvokeBody args;
    Caller caller;
    // The calling document's own token, when its road carries one: events
    // reach that document through the listeners it registers with it.
    std::string document;
    Window window;    // the calling window (for window operations)
    Webview webview;  // its webview
    std::vector<acl::AccessGrant> grants;  // the grants that matched, in table order
    Responder responder;

    const std::string& window_label() const { return window.label(); }
    const std::string& webview_label() const { return webview.label(); }
};

// The application's command handler: returns true when it took the call
// (and so answers it, now or later through the responder it moved out);
// false leaves the responder in place and the layer answers
// "Command <name> not found".
using CommandHandler = std::function<bool(App&, Invocation&)>;

// A built-in command group, reached as "plugin:<name>|<command>".
class CommandGroup {
public:
    virtual ~CommandGroup() = default;
    virtual std::string_view name() const = 0;
    // Called once while the application is built, in registration order.
    virtual void setup(App&) {}
    // `command` is the part after "|". Same contract as CommandHandler.
    virtual bool handle(App& app, std::string_view command, Invocation& call) = 0;
};

}  // namespace webview
