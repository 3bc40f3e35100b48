// Keeps a held device lock fresh: while a holder works through slow steps
// (two account-service exchanges can take longer than LOCK_STALE_AGE), the
// lock file's modification time is refreshed every few seconds, so no other
// application breaks a lock that is still in use. Peers read only the file's
// existence and modification time; the acquire and release rules stay as
// they are.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "shared_signin/device_lock.h"

namespace shared_signin {

inline constexpr std::chrono::milliseconds LOCK_REFRESH_INTERVAL{5000};

class LockKeeper {
 public:
  // Starts refreshing `lock`'s file every `interval` on a thread of its own.
  // Nothing happens when the lock is not held or the thread cannot start:
  // the lock then simply ages as it would without a keeper.
  explicit LockKeeper(const DeviceLock& lock,
                      std::chrono::milliseconds interval = LOCK_REFRESH_INTERVAL);
  LockKeeper(const LockKeeper&) = delete;
  LockKeeper& operator=(const LockKeeper&) = delete;
  ~LockKeeper();

  // Stops refreshing and waits for the thread; call it before the lock is
  // released. Safe to call more than once.
  void stop();

 private:
  void run();

  std::chrono::milliseconds interval_;
  int dir_fd_ = -1;  // the store directory, opened without following links
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace shared_signin
