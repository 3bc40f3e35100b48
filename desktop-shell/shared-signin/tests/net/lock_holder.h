// Runs hold_device_lock as a child process: the device lock of a store
// directory is held by another process for as long as this object lives.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace test_support {

class LockHolder {
 public:
  // Returns once the child holds the lock; throws when it cannot take it.
  explicit LockHolder(const std::filesystem::path& store_dir);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  void stop();

  pid_t pid_ = -1;
  int to_child_ = -1;
};

}  // namespace test_support
