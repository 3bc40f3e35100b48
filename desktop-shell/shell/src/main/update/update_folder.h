// The download folder of the self-update: "movek-update" in the system's
// temporary directory ($TMPDIR whenever it is set, else /tmp).
//
// The temporary directory is shared with every local user, so the folder is
// private: it is made with mode 0700, and a folder that is a symbolic link,
// not a directory or another user's is refused. Files in it are opened
// relative to the folder's descriptor and never through a symbolic link.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "webview/result.h"

namespace shell {

// A file descriptor, closed when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

std::string update_folder_path();

// Makes the folder (and missing parents) when it does not exist, checks it,
// and opens it. A folder of the user's own with a wider mode (from an earlier
// version) is narrowed to 0700 and used.
webview::Result<FileDescriptor> prepare_update_folder(const std::string& folder);

// Opens an existing folder after the same checks; one that others may write
// to is refused, as a download in it may have been changed.
webview::Result<FileDescriptor> open_update_folder(const std::string& folder);

// The folder and file name parts of a download's path.
std::pair<std::string, std::string> split_download_path(std::string_view path);

}  // namespace shell
