/*
 * Tests the device lock, a file in the store directory whose existence means "held" and whose
 * modification time tells whether the holder is still alive. Staleness is checked first as plain
 * arithmetic, then through real files with either a fixed or the real clock. Most acquisitions use
 * a zero timeout, so they give their answer after one attempt. A second group hands over store
 * paths that must be refused and checks the lock and the sign-out stamp together, since both live
 * in that directory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "lock/lock_attempts.h"
#include "shared_signin/device_lock.h"
#include "shared_signin/signout_stamp.h"
#include "temp_dir.h"

namespace shared_signin {
namespace {

using namespace std::chrono_literals;

// A wall-clock reading that the test controls.
constexpr timespec kModified{1'700'000'000, 500'000'000};

// Carries at most once in either direction, so the nanoseconds must stay below one second in size.
// From kModified, adding 999,999,999 ns to 500,000,000 gives 1,499,999,999, which becomes one more
// second and 499,999,999 ns.
timespec plus(timespec t, std::int64_t seconds, long nanoseconds) {
  t.tv_sec += seconds;
  t.tv_nsec += nanoseconds;
  if (t.tv_nsec >= 1'000'000'000) {
    t.tv_nsec -= 1'000'000'000;
    ++t.tv_sec;
  }
  if (t.tv_nsec < 0) {
    t.tv_nsec += 1'000'000'000;
    --t.tv_sec;
  }
  return t;
}

// With of_link the time of a symbolic link itself is set; otherwise the link is followed and its
// target changes.
void set_mtime(const std::filesystem::path& path, timespec when, bool of_link = false) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, of_link ? AT_SYMLINK_NOFOLLOW : 0), 0);
}

timespec wall_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

TEST(DeviceLock, AcquireWritesThePidAndReleaseDeletes) {
  TempDir dir;
  const auto store = dir / "store";
  auto lock = acquire_device_lock(store, 0ms);
  ASSERT_TRUE(lock) << lock.error().text;
  EXPECT_TRUE(lock->held());
  EXPECT_EQ(lock->path(), store / "device.lock");
  EXPECT_EQ(read_file(store / "device.lock"), std::to_string(::getpid()) + "\n");
  struct stat st {};
  ASSERT_EQ(::stat(store.c_str(), &st), 0);
  // The directory did not exist before, so acquiring the lock created it, open to its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  release_device_lock(*lock);
  EXPECT_FALSE(lock->held());
  EXPECT_FALSE(std::filesystem::exists(store / "device.lock"));
  release_device_lock(*lock);  // a second release does nothing
}

TEST(DeviceLock, NarrowsAnExistingDirectory) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  auto lock = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(lock);
  struct stat st {};
  ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(DeviceLock, DestructorAndMovesReleaseExactlyOnce) {
  TempDir dir;
  {
    auto lock = acquire_device_lock(dir.path(), 0ms);
    ASSERT_TRUE(lock);
    // After the move two objects go out of scope, but only the moved-to one may delete the file.
    DeviceLock moved = std::move(*lock);
    EXPECT_TRUE(moved.held());
    EXPECT_TRUE(std::filesystem::exists(dir / "device.lock"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "device.lock"));

  auto first = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(first);
  DeviceLock holder = std::move(*first);
  release_device_lock(holder);
  // Someone else takes the lock; destroying the released object must not
  // delete the new holder's file.
  auto second = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(second);
  // Assigning to holder drops its old state, which names the same path as the new lock. Since it
  // was released, that must not delete the file now owned by second.
  holder = std::move(*second);
  EXPECT_TRUE(std::filesystem::exists(dir / "device.lock"));
}

TEST(DeviceLock, HeldLockTimesOutAfterOneAttemptWithTimeoutZero) {
  TempDir dir;
  auto holder = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(holder);
  const auto start = std::chrono::steady_clock::now();
  auto second = acquire_device_lock(dir.path(), 0ms);
  ASSERT_FALSE(second);
  EXPECT_TRUE(second.error().is_timeout());
  // One attempt and no poll: far below a single poll interval in practice;
  // the bound only catches a wait for some other timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(holder->held());
}

TEST(DeviceLock, WaitsForAHolderUntilTheTimeout) {
  TempDir dir;
  auto holder = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(holder);
  const auto start = std::chrono::steady_clock::now();
  auto second = acquire_device_lock(dir.path(), 200ms);
  ASSERT_FALSE(second);
  EXPECT_TRUE(second.error().is_timeout());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

TEST(DeviceLock, StaleAgeIsComparedToTheNanosecond) {
  struct Case {
    timespec now;
    bool stale;
  };
  // Stale means older than 20 s, not equal to it. The row with 21 s and minus half a second is
  // 20.5 s old and checks that the nanosecond borrow is handled.
  const Case cases[] = {
      {plus(kModified, 20, 0), false},
      {plus(kModified, 20, 1), true},
      {plus(kModified, 19, 999'999'999), false},
      {plus(kModified, 21, -500'000'000), true},
      {plus(kModified, 3600, 0), true},
      {kModified, false},
      {plus(kModified, -3600, 0), false},  // modified in the future
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_stale_lock(kModified, c.now), c.stale) << c.now.tv_sec << "." << c.now.tv_nsec;
  }
  // Extreme times, where a plain subtraction can overflow: now minus the smallest time_t does not
  // fit in that type. The answers must still be "future, not stale" and "very old, stale".
  EXPECT_FALSE(is_stale_lock({std::numeric_limits<time_t>::max(), 0}, kModified));
  EXPECT_TRUE(is_stale_lock({std::numeric_limits<time_t>::min(), 0}, kModified));
}

TEST(DeviceLock, ALockExactlyTwentySecondsOldIsNotBroken) {
  TempDir dir;
  write_file(dir / "device.lock", "1\n");
  set_mtime(dir / "device.lock", kModified);
  // The fixed clock makes the exact limit testable; with the real one, some nanoseconds would pass
  // and the lock would be stale.
  auto lock = acquire_device_lock_with_clock(dir.path(), 0ms, [] { return plus(kModified, 20, 0); });
  ASSERT_FALSE(lock);
  EXPECT_TRUE(lock.error().is_timeout());
  EXPECT_EQ(read_file(dir / "device.lock"), "1\n");
}

TEST(DeviceLock, ALockTwentySecondsAndOneNanosecondOldIsBrokenAtOnce) {
  TempDir dir;
  write_file(dir / "device.lock", "1\n");
  set_mtime(dir / "device.lock", kModified);
  // One nanosecond more than in the test above is enough. The zero timeout shows that breaking a
  // stale lock and taking it fit into a single call without waiting.
  auto lock = acquire_device_lock_with_clock(dir.path(), 0ms, [] { return plus(kModified, 20, 1); });
  ASSERT_TRUE(lock) << lock.error().text;
  EXPECT_EQ(read_file(dir / "device.lock"), std::to_string(::getpid()) + "\n");
}

TEST(DeviceLock, BreaksAnOldLockWithTheRealClock) {
  TempDir dir;
  write_file(dir / "device.lock", "1\n");
  set_mtime(dir / "device.lock", plus(wall_now(), -60, 0));
  auto lock = acquire_device_lock(dir.path(), 0ms);
  ASSERT_TRUE(lock) << lock.error().text;
}

// Such a lock has a negative age, which must not be mistaken for a huge one, so the caller times
// out like with any held lock.
TEST(DeviceLock, AModificationTimeInTheFutureIsNeverBroken) {
  TempDir dir;
  write_file(dir / "device.lock", "1\n");
  set_mtime(dir / "device.lock", plus(wall_now(), 3600, 0));
  auto lock = acquire_device_lock(dir.path(), 100ms);
  ASSERT_FALSE(lock);
  EXPECT_TRUE(lock.error().is_timeout());
  EXPECT_TRUE(std::filesystem::exists(dir / "device.lock"));
}

TEST(DeviceLock, AStaleEntryThatCannotBeDeletedTimesOutInsteadOfSpinning) {
  TempDir dir;
  // A directory with a file in it can be removed by neither unlink nor rmdir, so every try to
  // break this lock fails. The timeout must still be honoured on that path.
  std::filesystem::create_directory(dir / "device.lock");
  write_file(dir / "device.lock" / "keep", "x");
  // Has to come after the file is written, since adding an entry renews the directory's
  // modification time.
  set_mtime(dir / "device.lock", plus(wall_now(), -60, 0));
  auto lock = acquire_device_lock(dir.path(), 100ms);
  ASSERT_FALSE(lock);
  EXPECT_TRUE(lock.error().is_timeout());
  EXPECT_TRUE(std::filesystem::exists(dir / "device.lock" / "keep"));
}

TEST(DeviceLock, ALockFileThatIsALinkIsNeverFollowed) {
  TempDir dir;
  const auto store = dir / "store";
  std::filesystem::create_directory(store);
  write_file(dir / "target", "precious");
  std::filesystem::create_symlink(dir / "target", store / "device.lock");
  // A young link counts as a held lock, just like a young file.
  auto held = acquire_device_lock(store, 0ms);
  ASSERT_FALSE(held);
  EXPECT_TRUE(held.error().is_timeout());
  // Only the link is aged while its target stays young, so breaking the lock shows that the age
  // was taken from the link.
  set_mtime(store / "device.lock", plus(wall_now(), -60, 0), /*of_link=*/true);
  auto broken = acquire_device_lock(store, 0ms);
  ASSERT_TRUE(broken) << broken.error().text;
  // The target was neither deleted nor written through: the link was removed and a regular file
  // put in its place.
  EXPECT_EQ(read_file(dir / "target"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(store / "device.lock"));
}

TEST(DeviceLock, DirectoryThatCannotBeMadeIsAnIoError) {
  TempDir dir;
  write_file(dir / "file", "x");
  // The parent is a regular file, so creating the directory fails. This must be told apart from a
  // timeout, because waiting would not help.
  auto lock = acquire_device_lock(dir / "file" / "store", 0ms);
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.error().kind, LockError::Kind::Io);
  EXPECT_FALSE(lock.error().text.empty());
}

// The store directory may live in a shared temporary folder, where another
// user could have made it first or put something else under its name.
class UnsafeStoreDir : public testing::Test {
 protected:
  // Covers all three users of the directory. The stamp functions report no error here: after the
  // write, a read must still give 0.
  void expect_refused(const std::filesystem::path& store) {
    auto lock = acquire_device_lock(store, 0ms);
    ASSERT_FALSE(lock);
    EXPECT_EQ(lock.error().kind, LockError::Kind::Io);
    EXPECT_FALSE(lock.error().text.empty());
    write_signed_out_at(store);
    EXPECT_EQ(read_signed_out_at(store), 0);
  }
  TempDir dir;
};

TEST_F(UnsafeStoreDir, ASymbolicLinkIsRefused) {
  const auto real = dir / "real";
  std::filesystem::create_directory(real);
  // If the link were followed, the read would return 77 instead of 0, and the write would replace
  // this text.
  write_file(real / "signed-out-at", "77\n");
  std::filesystem::create_directory_symlink(real, dir / "store");
  expect_refused(dir / "store");
  // A trailing slash makes the system resolve the link, so a check on the path as given would see
  // an ordinary directory. Both spellings must be refused.
  expect_refused(dir.path().string() + "/store/");
  EXPECT_FALSE(std::filesystem::exists(real / "device.lock"));
  EXPECT_EQ(read_file(real / "signed-out-at"), "77\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 0777, 0700u) << "the link's target must not be narrowed";
}

TEST_F(UnsafeStoreDir, ARegularFileIsRefused) {
  write_file(dir / "store", "not a directory");
  expect_refused(dir / "store");
  EXPECT_EQ(read_file(dir / "store"), "not a directory");
}

TEST_F(UnsafeStoreDir, ADirectoryOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a directory to another user";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const auto store = dir / "store";
  std::filesystem::create_directory(store);
  write_file(store / "signed-out-at", "77\n");
  ASSERT_EQ(::chown(store.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  // Wide permissions, and a test running as root, leave ownership as the reason for the refusal.
  ASSERT_EQ(::chmod(store.c_str(), 0777), 0);
  expect_refused(store);
  EXPECT_FALSE(std::filesystem::exists(store / "device.lock"));
  EXPECT_EQ(read_file(store / "signed-out-at"), "77\n");
}

}  // namespace
}  // namespace shared_signin
