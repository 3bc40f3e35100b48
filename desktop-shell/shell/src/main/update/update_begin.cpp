#include "download_file.h"
#include "installer_name.h"
#include "update_commands.h"
#include "update_folder.h"
#include "update_slot.h"
#include "update_text.h"

namespace shell {

void update_begin(webview::App& app, webview::Invocation& call, const webview::CommandArgs& args) {
    if (!update_caller_trusted(call)) return;
    const webview::Result<std::string> name = clean_installer_name(*args.string("filename"));
    if (!name) return std::move(call.responder).reject(name.error().message);

    const std::string folder = update_folder_path();
    const webview::Result<FileDescriptor> folder_fd = prepare_update_folder(folder);
    if (!folder_fd) return std::move(call.responder).reject(folder_fd.error().message);
    const webview::Result<FileDescriptor> file = create_download_file(folder_fd->get(), *name);
    if (!file) return std::move(call.responder).reject(file.error().message);

    std::string path = folder + "/" + *name;
    UpdateSlot& slot = app.state<UpdateSlot>();
    {
        std::lock_guard lock(slot.mutex);
        slot.download = UpdateDownload{path, args.u64("total").value_or(0), 0};
    }
    std::move(call.responder).resolve(path_text(path));
}

}  // namespace shell
