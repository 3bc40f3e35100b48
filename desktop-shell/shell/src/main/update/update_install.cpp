#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "dispatcher/detached_process.h"
#include "installer_name.h"
#include "update_commands.h"
#include "update_folder.h"
#include "update_slot.h"
#include "update_text.h"

namespace shell {

namespace {

constexpr auto kExitDelay = std::chrono::milliseconds(900);

struct InstallerFile {
    FileDescriptor fd;
    std::uint64_t length = 0;
};

// The installer file, opened without following a symbolic link; nullopt when
// it cannot be opened or is no regular file.
std::optional<InstallerFile> open_installer_file(const std::string& path) {
    const auto [folder, name] = split_download_path(path);
    const webview::Result<FileDescriptor> folder_fd = open_update_folder(folder);
    if (!folder_fd) return std::nullopt;
    FileDescriptor file(openat(folder_fd->get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file) return std::nullopt;
    struct stat status {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return InstallerFile{std::move(file), static_cast<std::uint64_t>(status.st_size)};
}

DetachedProcess installer_process(const std::string& path, std::optional<InstallerKind> kind) {
    switch (kind.value_or(InstallerKind::Deb)) {
        case InstallerKind::Exe:
        case InstallerKind::Msi:
            return {path, {path, "/S", "/UPDATE", "/R"}, true};
        case InstallerKind::AppImage:
            return {path, {path}, true};
        case InstallerKind::Deb:
            break;
    }
    return {"xdg-open", {"xdg-open", path}, true, true};
}

// The loop's exit with status 0; when that cannot be asked for any more, the
// clean-up before exit and the end of the process.
void end_application(webview::App& app) {
    if (app.exit(0)) return;
    app.cleanup_before_exit();
    _exit(0);
}

}  // namespace

void update_install(webview::App& app, webview::Invocation& call, const webview::CommandArgs&) {
    if (!update_caller_trusted(call)) return;
    UpdateSlot& slot = app.state<UpdateSlot>();
    std::optional<UpdateDownload> download;
    {
        std::lock_guard lock(slot.mutex);
        download = slot.download;
    }
    if (!download) return std::move(call.responder).reject("no download in progress");

    const std::optional<InstallerKind> kind = installer_kind(split_download_path(download->path).second);
    const std::optional<InstallerFile> file = open_installer_file(download->path);
    if (!file || file->length == 0 || file->length != download->written) {
        return std::move(call.responder).reject("incomplete download");
    }
    if (download->total != 0 && download->total != download->written) {
        return std::move(call.responder).reject("size mismatch");
    }
    if (kind == InstallerKind::AppImage) (void)fchmod(file->fd.get(), 0755);

    const webview::Status started = start_detached_process(installer_process(download->path, kind));
    if (!started) return std::move(call.responder).reject("Failed to start installer: " + started.error().message);
    try {
        std::thread(exit_after_install, std::ref(app)).detach();
    } catch (const std::system_error&) {
        // The installer runs and must find the program gone: end it now.
        end_application(app);
    }
    std::move(call.responder).resolve(path_text(download->path));
}

void exit_after_install(webview::App& app) {
    std::this_thread::sleep_for(kExitDelay);
    end_application(app);
}

}  // namespace shell
