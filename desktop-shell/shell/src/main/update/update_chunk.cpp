#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "lenient_base64.h"
#include "dispatcher/os_error.h"
#include "update_commands.h"
#include "update_folder.h"
#include "update_progress.h"
#include "update_slot.h"
#include "update_text.h"

namespace shell {

namespace {

// Writes all of `bytes`; on a failure the file is cut back to its length
// before, so it never holds a chunk in part.
webview::Status append_all(int fd, const std::uint8_t* bytes, std::size_t length) {
    struct stat before {};
    if (fstat(fd, &before) != 0) return webview::Status::failure(os_error_text(errno));
    while (length > 0) {
        const ssize_t wrote = write(fd, bytes, length);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : EIO;
            (void)ftruncate(fd, before.st_size);
            return webview::Status::failure(os_error_text(error));
        }
        bytes += wrote;
        length -= static_cast<std::size_t>(wrote);
    }
    return {};
}

// Appends to the download's existing file, never through a symbolic link.
webview::Status append_to_download(const std::string& path, const std::uint8_t* bytes, std::size_t length) {
    const auto [folder, name] = split_download_path(path);
    const webview::Result<FileDescriptor> folder_fd = open_update_folder(folder);
    if (!folder_fd) return folder_fd.status();
    const FileDescriptor file(openat(folder_fd->get(), name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    if (!file) return webview::Status::failure(os_error_text(errno));
    return append_all(file.get(), bytes, length);
}

}  // namespace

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
