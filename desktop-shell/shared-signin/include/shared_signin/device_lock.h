// The device lock: a file "device.lock" in the store directory that
// serialises every change of the shared record and the stamp across processes.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "shared_signin/expected.h"

namespace shared_signin {

inline constexpr std::chrono::milliseconds LOCK_TIMEOUT{3000};   // what every caller waits
inline constexpr std::chrono::seconds LOCK_STALE_AGE{20};        // older lock files are broken
inline constexpr std::chrono::milliseconds LOCK_POLL_INTERVAL{40};  // between attempts

struct LockError {
  enum class Kind { Io, Timeout };
  Kind kind = Kind::Io;
  std::string text;  // the system's error text for Io; for diagnosis only

  static LockError io(std::string text) { return {Kind::Io, std::move(text)}; }
  static LockError timeout() { return {Kind::Timeout, "timed out"}; }
  bool is_timeout() const { return kind == Kind::Timeout; }
};

// A held lock. Released by release_device_lock() or, at the latest, by the
// destructor. Movable, not copyable; not shared between threads.
class DeviceLock {
 public:
  DeviceLock(DeviceLock&& other) noexcept;
  DeviceLock& operator=(DeviceLock&& other) noexcept;
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
  ~DeviceLock();

  const std::filesystem::path& path() const { return path_; }  // <dir>/device.lock
  bool held() const { return held_; }

 private:
  friend class DeviceLockAccess;  // made only by acquire_device_lock
  friend void release_device_lock(DeviceLock& lock);
  DeviceLock(std::filesystem::path path, int dir_fd);
  void release() noexcept;

  std::filesystem::path path_;
  bool held_ = false;
  int dir_fd_ = -1;  // the open store directory; the file is deleted there
};

// Creates the store directory (narrowed to 0700) and takes the lock, waiting
// up to `timeout` for a holder; the first attempt is always made. A lock file
// older than LOCK_STALE_AGE is broken. Fails with Io when the directory
// cannot be made, is a symbolic link, is not a directory or belongs to
// another user.
Expected<DeviceLock, LockError> acquire_device_lock(const std::filesystem::path& dir,
                                                    std::chrono::milliseconds timeout);

// Deletes the lock file once; a failed delete is ignored.
void release_device_lock(DeviceLock& lock);

}  // namespace shared_signin
