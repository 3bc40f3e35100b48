#include "update_folder.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "dispatcher/os_error.h"

namespace shell {

namespace {

constexpr const char* kFolderName = "movek-update";

webview::Error folder_error(const std::string& folder, std::string_view what) {
    return webview::Error{"the update folder " + folder + " " + std::string(what)};
}

// Opens the folder itself, never a link to one, and checks who may change it.
// With `narrow`, a folder of the user's own that others may enter or change
// (an earlier version made it with mode 0777 less the umask) is narrowed to
// 0700 through the descriptor just opened, so the mode lands on the folder
// that was checked and never on what a link points to.
webview::Result<FileDescriptor> open_checked(const std::string& folder, bool narrow) {
    struct stat link_status {};
    if (lstat(folder.c_str(), &link_status) != 0) return webview::Error{os_error_text(errno)};
    if (S_ISLNK(link_status.st_mode)) return folder_error(folder, "is a symbolic link");
    if (!S_ISDIR(link_status.st_mode)) return folder_error(folder, "is not a folder");

    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        if (errno == ELOOP) return folder_error(folder, "is a symbolic link");
        if (errno == ENOTDIR) return folder_error(folder, "is not a folder");
        return webview::Error{os_error_text(errno)};
    }
    struct stat status {};
    if (fstat(fd.get(), &status) != 0) return webview::Error{os_error_text(errno)};
    if (!S_ISDIR(status.st_mode)) return folder_error(folder, "is not a folder");
    if (status.st_uid != geteuid()) return folder_error(folder, "belongs to another user");
    if (narrow && (status.st_mode & 07777) != 0700) {
        if (fchmod(fd.get(), 0700) != 0) return webview::Error{os_error_text(errno)};
        return fd;
    }
    if (status.st_mode & (S_IWGRP | S_IWOTH)) return folder_error(folder, "is writable by other users");
    return fd;
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
}

std::string update_folder_path() {
    const char* tmpdir = std::getenv("TMPDIR");
    gchar* joined = g_build_filename(tmpdir ? tmpdir : "/tmp", kFolderName, nullptr);
    std::string path(joined);
    g_free(joined);
    return path;
}

webview::Result<FileDescriptor> prepare_update_folder(const std::string& folder) {
    gchar* parent = g_path_get_dirname(folder.c_str());
    const int made_parents = g_mkdir_with_parents(parent, 0777);
    const int parent_error = errno;
    g_free(parent);
    if (made_parents != 0) return webview::Error{os_error_text(parent_error)};
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return webview::Error{os_error_text(errno)};
    return open_checked(folder, /*narrow=*/true);
}

webview::Result<FileDescriptor> open_update_folder(const std::string& folder) {
    return open_checked(folder, /*narrow=*/false);
}

std::pair<std::string, std::string> split_download_path(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", std::string(path)};
    return {std::string(path.substr(0, slash == 0 ? 1 : slash)), std::string(path.substr(slash + 1))};
}

}  // namespace shell
