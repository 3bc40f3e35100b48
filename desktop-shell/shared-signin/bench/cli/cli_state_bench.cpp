// Wall time and peak memory of the program's state mode, as a user starts
// it: one process per run, measured from spawn to exit (wait4's rusage gives
// the child's peak resident set). Run it on a private Secret Service:
//   with-secret-service.sh signin_cli_state_bench PROGRAM [RUNS]
// It stores a record itself for the "signed in" case and removes it after.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared_signin/record.h"
#include "shared_signin/secret_store.h"

extern char** environ;

namespace {

struct Sample {
  double wall_ms;
  long peak_rss_kib;
};

// One run; its first line of output must be `expected`.
Sample run_once(const std::string& program, const std::string& expected) {
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string flag = "--movek-signin-state";
  char* argv[] = {const_cast<char*>(program.c_str()), flag.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output != expected + "\n") {
    std::fprintf(stderr, "unexpected run: status %d, output \"%s\"\n", status, output.c_str());
    std::exit(1);
  }
  return {wall.count(), usage.ru_maxrss};
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void measure(const char* name, const std::string& program, const std::string& expected,
             int runs) {
  run_once(program, expected);  // warm the page cache
  std::vector<double> walls;
  std::vector<long> peaks;
  for (int i = 0; i < runs; ++i) {
    const Sample sample = run_once(program, expected);
    walls.push_back(sample.wall_ms);
    peaks.push_back(sample.peak_rss_kib);
  }
  std::printf("%-12s %6d %12.2f %9.2f %9.2f %16ld %9ld\n", name, runs, median(walls),
              *std::min_element(walls.begin(), walls.end()),
              *std::max_element(walls.begin(), walls.end()), median(peaks),
              *std::max_element(peaks.begin(), peaks.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    std::fputs("usage: with-secret-service.sh signin_cli_state_bench PROGRAM [RUNS]\n", stderr);
    return 64;
  }
  const std::string program = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const auto ids = shared_signin::secret_store_ids();

  std::printf("state mode of %s\n", program.c_str());
  std::printf("%-12s %6s %12s %9s %9s %16s %9s\n", "case", "runs", "median ms", "min ms",
              "max ms", "median peak KiB", "max KiB");
  auto record = shared_signin::make_shared_record("bench-user", "bench-refresh-token-0001");
  if (!record || !shared_signin::write_shared_record(ids, shared_signin::shared_record_to_json(*record))) {
    std::fputs("cannot store the benchmark's record\n", stderr);
    return 1;
  }
  measure("signed in", program, "shared sign-in: signed in", runs);
  if (!shared_signin::delete_shared_record(ids)) return 1;
  measure("signed out", program, "shared sign-in: signed out", runs);

  // No session bus at all: the store fails at once.
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  measure("no bus", program, "shared sign-in: signed out", runs);
  return 0;
}
