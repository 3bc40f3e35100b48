#include "download_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dispatcher/os_error.h"
#include "update_folder.h"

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

}  // namespace

webview::Result<FileDescriptor> create_download_file(int folder_fd, const std::string& name) {
    if (unlinkat(folder_fd, name.c_str(), 0) != 0 && errno != ENOENT) return webview::Error{os_error_text(errno)};
    FileDescriptor file(openat(folder_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file) return webview::Error{os_error_text(errno)};
    return file;
}

webview::Status append_to_download(const std::string& path, const std::uint8_t* bytes, std::size_t length) {
    const auto [folder, name] = split_download_path(path);
    const webview::Result<FileDescriptor> folder_fd = open_update_folder(folder);
    if (!folder_fd) return folder_fd.status();
    const FileDescriptor file(openat(folder_fd->get(), name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    if (!file) return webview::Status::failure(os_error_text(errno));
    return append_all(file.get(), bytes, length);
}

}  // namespace shell
