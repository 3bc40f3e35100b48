#include "request_body.h"

#include <algorithm>
#include <memory>

#include "gobject_ptr.h"

namespace webview::detail {

namespace {

constexpr gsize kFirstChunk = 16 * 1024;

struct BodyRead {
    GObjectPtr<GInputStream> stream;
    std::function<void(Result<std::string>)> done;
    std::string data;
    std::string error;  // empty when the whole body was read
};

enum class Step { More, Done, WouldBlock };

// Reads the next part of the body straight into `read.data`.
Step read_step(BodyRead& read, gsize& chunk, bool nonblocking) {
    const std::size_t used = read.data.size();
    // One byte past the limit tells a body that is too large.
    const gsize want = std::min<gsize>(chunk, kMaxRequestBody + 1 - used);
    read.data.resize(used + want);
    GError* error = nullptr;
    const gssize got =
        nonblocking ? g_pollable_input_stream_read_nonblocking(G_POLLABLE_INPUT_STREAM(read.stream.get()),
                                                               read.data.data() + used, want, nullptr, &error)
                    : g_input_stream_read(read.stream.get(), read.data.data() + used, want, nullptr, &error);
    read.data.resize(used + static_cast<std::size_t>(std::max<gssize>(got, 0)));
    if (got < 0) {
        if (nonblocking && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
            g_clear_error(&error);
            return Step::WouldBlock;
        }
        read.error = "the request body could not be read: " +
                     std::string(error ? error->message : "unreadable request body");
        g_clear_error(&error);
        return Step::Done;
    }
    if (got == 0) return Step::Done;
    if (read.data.size() > kMaxRequestBody) {
        read.error = "the request body is too large";
        return Step::Done;
    }
    if (static_cast<gsize>(got) == want && chunk < kMaxRequestBody) chunk *= 2;
    return Step::More;
}

// Reads the rest of the body. The stream's reads block, so this runs on a
// worker thread: one hop for the whole body rather than one per chunk.
void read_all(GTask*, gpointer, gpointer data, GCancellable*) {
    auto& read = *static_cast<BodyRead*>(data);
    gsize chunk = kFirstChunk;
    while (read_step(read, chunk, false) == Step::More) {
    }
}

// Reads what the stream has without waiting (all of it, when the body is
// already in memory); false when the rest must be waited for.
bool read_ready_part(BodyRead& read) {
    auto* pollable = G_IS_POLLABLE_INPUT_STREAM(read.stream.get()) ? G_POLLABLE_INPUT_STREAM(read.stream.get())
                                                                    : nullptr;
    if (!pollable || !g_pollable_input_stream_can_poll(pollable)) return false;
    gsize chunk = kFirstChunk;
    for (;;) {
        switch (read_step(read, chunk, true)) {
            case Step::More: break;
            case Step::Done: return true;
            case Step::WouldBlock: return false;
        }
    }
}

void on_read(GObject*, GAsyncResult* result, gpointer) {
    auto& read = *static_cast<BodyRead*>(g_task_get_task_data(G_TASK(result)));
    auto done = std::move(read.done);
    if (read.error.empty()) {
        done(std::move(read.data));
    } else {
        done(Error{std::move(read.error)});
    }
}

}  // namespace

void read_request_body(WebKitURISchemeRequest* request, std::function<void(Result<std::string>)> done) {
    GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
    if (!stream) {
        done(std::string());
        return;
    }
    auto read = std::make_unique<BodyRead>();
    read->stream = GObjectPtr<GInputStream>::adopt(stream);
    read->done = std::move(done);
    if (read_ready_part(*read)) {
        // Answered now, on the loop's own turn: no thread hop for a body in memory.
        if (read->error.empty()) {
            read->done(std::move(read->data));
        } else {
            read->done(Error{std::move(read->error)});
        }
        return;
    }
    GTask* task = g_task_new(nullptr, nullptr, on_read, nullptr);
    g_task_set_task_data(task, read.release(), [](gpointer data) { delete static_cast<BodyRead*>(data); });
    g_task_run_in_thread(task, read_all);
    g_object_unref(task);
}

}  // namespace webview::detail
