/*
 * Tests the background refresh that keeps a held device lock from looking stale. The tests set the
 * lock file's time far into the past and then watch whether it becomes recent again. They also
 * check that the refresh ends with stop or destruction, and that it leaves alone files that are
 * not the held lock.
 */
#include "shared_signin/lock_keeper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "lock/lock_attempts.h"
#include "shared_signin/device_lock.h"
#include "temp_dir.h"

namespace shared_signin {
namespace {

using namespace std::chrono_literals;

constexpr timespec kLongAgo{1'600'000'000, 0};

void age(const std::filesystem::path& path) {
  const timespec times[2] = {kLongAgo, kLongAgo};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A missing file gives -1, which is below kLongAgo, so it counts as not refreshed.
std::int64_t mtime_seconds(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return -1;
  return st.st_mtim.tv_sec;
}

bool refreshed(const std::filesystem::path& path) { return mtime_seconds(path) > kLongAgo.tv_sec; }

bool becomes_refreshed(const std::filesystem::path& path, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    if (refreshed(path)) return true;
    std::this_thread::sleep_for(5ms);
  }
  // One last look, for a refresh that came during the final sleep.
  return refreshed(path);
}

TEST(LockKeeper, RefreshesTheLockFileUntilStopped) {
  TempDir dir;
  auto lock = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(lock);
  LockKeeper keeper(*lock, 20ms);
  for (int round = 0; round < 3; ++round) {
    age(lock->path());
    EXPECT_TRUE(becomes_refreshed(lock->path(), 2s)) << "round " << round;
  }
  keeper.stop();
  // Aged after stop has returned, so a refresh still under way at that point would show. The 100
  // ms wait spans five intervals.
  age(lock->path());
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(refreshed(lock->path()));
  keeper.stop();  // a second stop is harmless
}

TEST(LockKeeper, AKeptLockIsNeverStaleForAWaitingContender) {
  TempDir dir;
  auto lock = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(lock);
  LockKeeper keeper(*lock, 20ms);
  age(lock->path());  // as if the holder had worked for years
  // The contender may start only after a refresh, or it would find a lock that is years old and
  // break it.
  ASSERT_TRUE(becomes_refreshed(lock->path(), 2s));
  auto contender = acquire_device_lock(dir.path(), 200ms);
  ASSERT_FALSE(contender);
  EXPECT_TRUE(contender.error().is_timeout());
}

TEST(LockKeeper, StopsBeforeTheReleaseAndLeavesNoFileBehind) {
  TempDir dir;
  auto lock = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(lock);
  {
    LockKeeper keeper(*lock, 1ms);
    std::this_thread::sleep_for(30ms);
  }
  // The keeper's destructor has run by now. A refresh after the release must not bring the file
  // back.
  release_device_lock(*lock);
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(std::filesystem::exists(dir / LOCK_FILE_NAME));
  EXPECT_TRUE(acquire_device_lock(dir.path(), 0ms));
}

TEST(LockKeeper, TouchesAFileInTheStoreAndNeverWhatALinkPointsTo) {
  TempDir dir;
  const std::filesystem::path store = dir / "store";
  auto lock = acquire_device_lock(store, 0ms);
  ASSERT_TRUE(lock);
  // Someone swaps the lock file for a link to a file of theirs.
  const std::filesystem::path target = dir / "elsewhere";
  write_file(target, "x");
  age(target);
  std::filesystem::remove(lock->path());
  std::filesystem::create_symlink(target, lock->path());
  // Sets the link's own time, since age does not follow links; the target was aged separately
  // above.
  age(lock->path());
  {
    LockKeeper keeper(*lock, 5ms);
    ASSERT_TRUE(becomes_refreshed(lock->path(), 2s));  // the link itself
  }
  EXPECT_FALSE(refreshed(target));
  std::filesystem::remove(lock->path());
}

TEST(LockKeeper, DoesNothingForALockThatIsNoLongerHeld) {
  TempDir dir;
  auto lock = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(lock);
  release_device_lock(*lock);
  write_file(dir / LOCK_FILE_NAME, "another holder\n");
  age(dir / LOCK_FILE_NAME);
  // The file has the path of the released lock but belongs to someone else, so refreshing it would
  // prolong a lock this process does not hold.
  LockKeeper keeper(*lock, 1ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(refreshed(dir / LOCK_FILE_NAME));
}

}  // namespace
}  // namespace shared_signin
