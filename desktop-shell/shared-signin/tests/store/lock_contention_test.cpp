// Several processes contend for one store directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "shared_signin/signout_stamp.h"
#include "temp_dir.h"

namespace {

// The text for the cycle count is built before the fork, so the child has only to replace itself.
// If that fails, it exits with 127, which the parent reports as a bad status.
pid_t spawn_contender(const std::string& store, const std::string& witness, int cycles) {
  const std::string cycle_text = std::to_string(cycles);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(LOCK_CONTENDER_PATH, LOCK_CONTENDER_PATH, store.c_str(), witness.c_str(),
            cycle_text.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

void contend(int processes, int cycles) {
  TempDir dir;
  const auto store = dir / "store";
  const auto witness = dir / "witness";
  // Only the witness directory is made here, because contenders just open files in it. The store
  // directory is left to them, so they also compete to create it.
  std::filesystem::create_directory(witness);

  std::vector<pid_t> children;
  for (int i = 0; i < processes; ++i) {
    const pid_t pid = spawn_contender(store.string(), witness.string(), cycles);
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "contender killed by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: two holders, 4: lock failed, 5: counter or stamp";
  }
  // Each increment is a separate read and write, so two holders at once could lose one. Both tests
  // expect 240: 4 times 60 and 16 times 15.
  EXPECT_EQ(read_file(witness / "counter"), std::to_string(processes * cycles) + "\n");
  EXPECT_FALSE(std::filesystem::exists(store / "device.lock"));
  const std::string stamp = read_file(store / "signed-out-at");
  EXPECT_EQ(stamp, std::to_string(shared_signin::read_signed_out_at(store)) + "\n");
  EXPECT_GT(shared_signin::read_signed_out_at(store), 0);
}

TEST(LockContention, FourProcessesNeverHoldTogether) { contend(4, 60); }

TEST(LockContention, SixteenProcessesNeverHoldTogether) { contend(16, 15); }

}  // namespace
