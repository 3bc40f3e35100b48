// The self-update's state: at most one installer download in progress.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace shell {

struct UpdateDownload {
    std::string path;          // the installer file
    std::uint64_t total = 0;   // bytes announced by the page; 0 when none
    std::uint64_t written = 0; // bytes appended so far
};

struct UpdateSlot {
    std::mutex mutex;
    std::optional<UpdateDownload> download;
};

}  // namespace shell
