// Holds the device lock of a store directory, as another application would:
//   hold_device_lock DIR
// takes the lock (failing at once when it is held), prints "held", keeps it
// until standard input closes or a minute passes, then releases it.
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "shared_signin/device_lock.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: hold_device_lock DIR\n", stderr);
    return 64;
  }
  auto lock = shared_signin::acquire_device_lock(argv[1], std::chrono::milliseconds(0));
  if (!lock) {
    std::fprintf(stderr, "hold_device_lock: %s\n", lock.error().text.c_str());
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  pollfd input{STDIN_FILENO, POLLIN, 0};
  char byte = 0;
  while (poll(&input, 1, 60'000) == 1 && read(STDIN_FILENO, &byte, 1) == 1) {
  }
  shared_signin::release_device_lock(*lock);
  return 0;
}
