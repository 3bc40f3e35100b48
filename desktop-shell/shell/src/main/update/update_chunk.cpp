#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "download_file.h"
#include "lenient_base64.h"
#include "update_commands.h"
#include "update_progress.h"
#include "update_slot.h"
#include "update_text.h"

namespace shell {

void update_chunk(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args) {
    if (!update_caller_trusted(call)) return;
    const std::string_view data = *args.string("data");
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[lenient_base64_capacity(data.size())]);
    const std::ptrdiff_t decoded = decode_lenient_base64(data, bytes.get());
    if (decoded < 0) return std::move(call.responder).reject("bad base64");
    const auto length = static_cast<std::size_t>(decoded);

    UpdateSlot& slot = app.state<UpdateSlot>();
    UpdateProgress progress;
    std::optional<std::string> failure;
    {
        std::lock_guard lock(slot.mutex);
        if (!slot.download) {
            failure = "no download in progress";
        } else if (const webview::Status appended = append_to_download(slot.download->path, bytes.get(), length);
                   !appended) {
            failure = appended.error().message;
        } else {
            slot.download->written += length;
            progress.received = slot.download->written;
            progress.total = slot.download->total;
        }
    }
    if (failure) return std::move(call.responder).reject(*failure);
    progress.percent = update_percent(progress.received, progress.total);
    emit_update_progress(app, progress);
    std::move(call.responder).resolve(progress.received);
}

}  // namespace shell
