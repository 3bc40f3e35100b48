/*
 * Delivers the answer to one command, at most once. Each way of answering ends in finish(), which
 * empties sink_ as it sends, so a sink_ that is still set means an answer is owed. The destructor
 * and move assignment pay that debt with an error response.
 */
#include <cstdio>

#include "webview/invocation.h"

namespace webview {

Responder::Responder(std::shared_ptr<detail::ResponseSink> sink, std::string command)
    : sink_(std::move(sink)), command_(std::move(command)) {}

// A moved-from shared_ptr is null, so the source's destructor sends nothing.
Responder::Responder(Responder&& other) noexcept
    : sink_(std::move(other.sink_)), command_(std::move(other.command_)) {}

Responder& Responder::operator=(Responder&& other) noexcept {
    if (this != &other) {
        if (sink_) finish({InvokeResponse::Kind::Error, {}, {}, "command " + command_ + " ended without an answer"});
        sink_ = std::move(other.sink_);
        command_ = std::move(other.command_);
    }
    return *this;
}

Responder::~Responder() {
    if (sink_) finish({InvokeResponse::Kind::Error, {}, {}, "command " + command_ + " ended without an answer"});
}

void Responder::finish(InvokeResponse response) {
    if (!sink_) {
        std::fprintf(stderr, "command %s: a second answer was dropped\n", command_.c_str());
        return;
    }
    // The member is emptied before send() runs, so a call that comes back here during sending
    // finds the command already answered.
    auto sink = std::move(sink_);
    sink_.reset();
    sink->send(std::move(response));
}

void Responder::resolve(nlohmann::json value) && { finish({InvokeResponse::Kind::Json, std::move(value), {}, {}}); }

void Responder::resolve_bytes(std::vector<std::uint8_t> bytes) && {
    finish({InvokeResponse::Kind::Bytes, {}, std::move(bytes), {}});
}

void Responder::reject(std::string message) && {
    finish({InvokeResponse::Kind::Error, {}, {}, std::move(message)});
}

void Responder::respond(InvokeResponse response) && { finish(std::move(response)); }

}  // namespace webview
