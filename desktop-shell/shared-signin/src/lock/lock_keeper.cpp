#include "shared_signin/lock_keeper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "lock/lock_attempts.h"

namespace shared_signin {

LockKeeper::LockKeeper(const DeviceLock& lock, std::chrono::milliseconds interval)
    : interval_(interval) {
  if (!lock.held()) return;
  dir_fd_ = ::open(lock.path().parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir_fd_ < 0) return;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    ::close(dir_fd_);
    dir_fd_ = -1;
  }
}

LockKeeper::~LockKeeper() { stop(); }

void LockKeeper::stop() {
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (dir_fd_ >= 0) {
    ::close(dir_fd_);
    dir_fd_ = -1;
  }
}

void LockKeeper::run() {
  std::unique_lock guard(mutex_);
  while (!wake_.wait_for(guard, interval_, [this] { return stopping_; })) {
    // The current time, on the file itself and never through a link; a
    // failure (the file is gone) is left to the holder's own release.
    ::utimensat(dir_fd_, LOCK_FILE_NAME, nullptr, AT_SYMLINK_NOFOLLOW);
  }
}

}  // namespace shared_signin
