// Appending to the installer file of a download.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "webview/result.h"

namespace shell {

// Appends `bytes` to the existing file at `path` (in the checked download
// folder, never through a symbolic link, never creating it). On a failure the
// file is cut back to its length before, so it never holds a chunk in part.
webview::Status append_to_download(const std::string& path, const std::uint8_t* bytes, std::size_t length);

}  // namespace shell
