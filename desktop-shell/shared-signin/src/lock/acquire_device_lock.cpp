// Taking the device lock: exclusive creation of "device.lock" is the
// test-and-set; a holder is waited for by polling, a stale file is broken.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "lock/lock_attempts.h"
#include "store/store_dir_handle.h"

namespace shared_signin {
namespace {

enum class Attempt { Taken, Held, Failed };

struct AttemptResult {
  Attempt outcome;
  int error = 0;  // for Failed
};

void write_process_id(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  // Nobody reads the content; a failed write still leaves the lock held.
  [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
}

// True when the existing file was stale and is gone now, so that the next
// attempt can follow at once.
bool broke_stale_lock(int dir_fd, const WallClock& wall_now) {
  struct stat st {};
  if (::fstatat(dir_fd, LOCK_FILE_NAME, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!is_stale_lock(st.st_mtim, wall_now())) return false;
  // A file that cannot be deleted is treated as held: retrying at once would
  // spin here for ever.
  return ::unlinkat(dir_fd, LOCK_FILE_NAME, 0) == 0 || errno == ENOENT;
}

AttemptResult attempt(int dir_fd, const WallClock& wall_now) {
  for (;;) {
    const int fd = ::openat(dir_fd, LOCK_FILE_NAME,
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      write_process_id(fd);
      ::close(fd);
      return {Attempt::Taken};
    }
    if (errno != EEXIST) return {Attempt::Failed, errno};
    if (!broke_stale_lock(dir_fd, wall_now)) return {Attempt::Held};
  }
}

}  // namespace

bool is_stale_lock(const timespec& modified, const timespec& now) {
  // Stale when now lies after modified + LOCK_STALE_AGE, to the nanosecond.
  constexpr auto kStaleSeconds = static_cast<std::int64_t>(LOCK_STALE_AGE.count());
  const auto modified_seconds = static_cast<std::int64_t>(modified.tv_sec);
  if (modified_seconds > std::numeric_limits<std::int64_t>::max() - kStaleSeconds) return false;
  const std::int64_t limit_seconds = modified_seconds + kStaleSeconds;
  const auto now_seconds = static_cast<std::int64_t>(now.tv_sec);
  return now_seconds > limit_seconds ||
         (now_seconds == limit_seconds && now.tv_nsec > modified.tv_nsec);
}

Expected<DeviceLock, LockError> acquire_device_lock_with_clock(
    const std::filesystem::path& dir, std::chrono::milliseconds timeout,
    const WallClock& wall_now) {
  if (auto created = create_store_dir(dir); !created) return Unexpected{LockError::io(created.error())};
  auto opened = open_store_dir(dir);
  if (!opened) return Unexpected{LockError::io(opened.error())};
  UniqueFd dir_fd = std::move(*opened);
  ::fchmod(dir_fd.get(), 0700);  // a failure is ignored

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const AttemptResult result = attempt(dir_fd.get(), wall_now);
    if (result.outcome == Attempt::Taken) {
      return DeviceLockAccess::make(dir / LOCK_FILE_NAME, dir_fd.release());
    }
    if (result.outcome == Attempt::Failed) return Unexpected{LockError::io(error_text(result.error))};
    if (std::chrono::steady_clock::now() - start >= timeout) return Unexpected{LockError::timeout()};
    std::this_thread::sleep_for(LOCK_POLL_INTERVAL);
  }
}

Expected<DeviceLock, LockError> acquire_device_lock(const std::filesystem::path& dir,
                                                    std::chrono::milliseconds timeout) {
  return acquire_device_lock_with_clock(dir, timeout, [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
  });
}

}  // namespace shared_signin
