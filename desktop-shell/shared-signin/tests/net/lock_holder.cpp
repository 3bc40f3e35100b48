#include "lock_holder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

extern char** environ;

namespace test_support {

LockHolder::LockHolder(const std::filesystem::path& store_dir) {
  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(from_child, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  std::string program = HOLD_DEVICE_LOCK_PATH;
  std::string dir = store_dir.string();
  char* argv[] = {program.data(), dir.data(), nullptr};
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);
  to_child_ = to_child[1];
  std::string line;
  char c = 0;
  while (spawned == 0 && read(from_child[0], &c, 1) == 1 && c != '\n') line += c;
  close(from_child[0]);
  if (line != "held") {
    stop();
    throw std::runtime_error("hold_device_lock did not take the lock");
  }
}

LockHolder::~LockHolder() { stop(); }

void LockHolder::stop() {
  if (to_child_ >= 0) close(to_child_);  // the child releases the lock and exits
  to_child_ = -1;
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace test_support
