// One contender of the lock contention test:
//   lock_contender <store dir> <witness dir> <cycles>
// Each cycle takes the device lock, proves that nobody else holds it (an
// exclusively created marker in the witness directory), increments a shared
// counter, writes the sign-out stamp and checks that it grew, then releases.
// Exit status: 0 fine, 2 usage, 3 two holders at once, 4 lock failure,
// 5 counter or stamp wrong.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared_signin/device_lock.h"
#include "shared_signin/signout_stamp.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

long read_counter(const fs::path& path) {
  std::ifstream in(path);
  long value = 0;
  in >> value;
  return value;
}

void write_counter(const fs::path& path, long value) {
  std::ofstream out(path, std::ios::trunc);
  out << value << "\n";
}

int run_cycle(const fs::path& store, const fs::path& witness, std::int64_t& last_stamp) {
  auto lock = shared_signin::acquire_device_lock(store, 60s);
  if (!lock) return 4;
  const fs::path marker = witness / "holder";
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return 3;
  ::close(fd);

  const fs::path counter = witness / "counter";
  write_counter(counter, read_counter(counter) + 1);

  const std::int64_t before = shared_signin::read_signed_out_at(store);
  shared_signin::write_signed_out_at(store);
  const std::int64_t after = shared_signin::read_signed_out_at(store);
  const bool stamp_ok = before >= last_stamp && after > before;
  last_stamp = after;

  ::unlink(marker.c_str());
  shared_signin::release_device_lock(*lock);
  return stamp_ok ? 0 : 5;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const fs::path store = argv[1];
  const fs::path witness = argv[2];
  const long cycles = std::strtol(argv[3], nullptr, 10);
  std::int64_t last_stamp = 0;
  for (long i = 0; i < cycles; ++i) {
    if (const int status = run_cycle(store, witness, last_stamp); status != 0) return status;
  }
  return 0;
}
