// The device lock's acquisition loop with the wall clock passed in, so that
// the stale-age rule can be checked against a clock that stands still.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>

#include "shared_signin/device_lock.h"

namespace shared_signin {

inline constexpr const char* LOCK_FILE_NAME = "device.lock";

using WallClock = std::function<timespec()>;

// A lock file is broken when its age (now minus its modification time) is
// more than LOCK_STALE_AGE, to the nanosecond; a time in the future is not.
bool is_stale_lock(const timespec& modified, const timespec& now);

Expected<DeviceLock, LockError> acquire_device_lock_with_clock(
    const std::filesystem::path& dir, std::chrono::milliseconds timeout,
    const WallClock& wall_now);

class DeviceLockAccess {
 public:
  static DeviceLock make(std::filesystem::path path, int dir_fd) {
    return DeviceLock(std::move(path), dir_fd);
  }
};

}  // namespace shared_signin
