// Creating and appending to the installer file of a download.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "update_folder.h"
#include "webview/result.h"

namespace shell {

// Creates the installer file `name` afresh in the opened download folder and
// opens it for writing: whatever stood under that name before (a file that
// someone else put there while the folder was open to others, a link) is
// removed first, so the download is always a new file of the user's own.
webview::Result<FileDescriptor> create_download_file(int folder_fd, const std::string& name);

// Appends `bytes` to the existing file at `path` (in the checked download
// folder, never through a symbolic link, never creating it). On a failure the
// file is cut back to its length before, so it never holds a chunk in part.
webview::Status append_to_download(const std::string& path, const std::uint8_t* bytes, std::size_t length);

}  // namespace shell
