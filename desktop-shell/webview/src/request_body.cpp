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

// Reads the whole body straight into `read->data`. The stream's reads block,
// so this runs on a worker thread: one hop for the whole body rather than one
// per chunk.
void read_all(GTask*, gpointer, gpointer data, GCancellable*) {
    auto& read = *static_cast<BodyRead*>(data);
    gsize chunk = kFirstChunk;
    for (;;) {
        const std::size_t used = read.data.size();
        // One byte past the limit tells a body that is too large.
        const gsize want = std::min<gsize>(chunk, kMaxRequestBody + 1 - used);
        read.data.resize(used + want);
        GError* error = nullptr;
        const gssize got = g_input_stream_read(read.stream.get(), read.data.data() + used, want, nullptr, &error);
        read.data.resize(used + static_cast<std::size_t>(std::max<gssize>(got, 0)));
        if (got < 0) {
            read.error = "the request body could not be read: " +
                         std::string(error ? error->message : "unreadable request body");
            g_clear_error(&error);
            return;
        }
        if (got == 0) return;
        if (read.data.size() > kMaxRequestBody) {
            read.error = "the request body is too large";
            return;
        }
        if (static_cast<gsize>(got) == want && chunk < kMaxRequestBody) chunk *= 2;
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
    GTask* task = g_task_new(nullptr, nullptr, on_read, nullptr);
    g_task_set_task_data(task, read.release(), [](gpointer data) { delete static_cast<BodyRead*>(data); });
    g_task_run_in_thread(task, read_all);
    g_object_unref(task);
}

}  // namespace webview::detail
