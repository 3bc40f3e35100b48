// The held lock's lifetime: the lock file is deleted once, by release or by
// the destructor.
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "lock/lock_attempts.h"

namespace shared_signin {

DeviceLock::DeviceLock(std::filesystem::path path, int dir_fd)
    : path_(std::move(path)), held_(true), dir_fd_(dir_fd) {}

DeviceLock::DeviceLock(DeviceLock&& other) noexcept
    : path_(std::move(other.path_)),
      held_(std::exchange(other.held_, false)),
      dir_fd_(std::exchange(other.dir_fd_, -1)) {}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    held_ = std::exchange(other.held_, false);
    dir_fd_ = std::exchange(other.dir_fd_, -1);
  }
  return *this;
}

DeviceLock::~DeviceLock() { release(); }

void DeviceLock::release() noexcept {
  if (held_) {
    ::unlinkat(dir_fd_, LOCK_FILE_NAME, 0);  // a failure leaves a file that goes stale
    held_ = false;
  }
  if (dir_fd_ >= 0) {
    ::close(dir_fd_);
    dir_fd_ = -1;
  }
}

void release_device_lock(DeviceLock& lock) { lock.release(); }

}  // namespace shared_signin
