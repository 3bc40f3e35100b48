#include "request_body.h"

#include <memory>

#include "gobject_ptr.h"

namespace webview::detail {

namespace {

constexpr gsize kChunk = 64 * 1024;

struct BodyRead {
    GObjectPtr<GInputStream> stream;
    std::string data;
    std::function<void(Result<std::string>)> done;
};

void read_next(std::unique_ptr<BodyRead> read);

void on_chunk(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
    GError* error = nullptr;
    GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
    if (!bytes) {
        std::string message = error ? error->message : "unreadable request body";
        g_clear_error(&error);
        read->done(Error{"the request body could not be read: " + message});
        return;
    }
    gsize size = 0;
    const auto* chunk = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    if (size == 0) {
        g_bytes_unref(bytes);
        read->done(std::move(read->data));
        return;
    }
    if (read->data.size() + size > kMaxRequestBody) {
        g_bytes_unref(bytes);
        read->done(Error{"the request body is too large"});
        return;
    }
    read->data.append(chunk, size);
    g_bytes_unref(bytes);
    read_next(std::move(read));
}

void read_next(std::unique_ptr<BodyRead> read) {
    GInputStream* stream = read->stream.get();
    g_input_stream_read_bytes_async(stream, kChunk, G_PRIORITY_DEFAULT, nullptr, on_chunk, read.release());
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
    read_next(std::move(read));
}

}  // namespace webview::detail
