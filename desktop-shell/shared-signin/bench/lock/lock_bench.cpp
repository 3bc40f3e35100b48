// How fast the device lock can be taken and given back.
//   signin_lock_bench [google-benchmark flags]
// The uncontended case runs as a Google Benchmark; the contended cases fork
// processes that take and release one lock for a fixed time and print the
// cycles per second of all of them together.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shared_signin/device_lock.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// mkdtemp replaces the X's inside the string itself, so the returned pattern is already the name
// of the new directory.
fs::path make_scratch_dir() {
  std::string pattern = (fs::temp_directory_path() / "lock-bench.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// Each benchmark iteration times one acquire plus one release, in a fresh directory that no other
// process is contending for.
void BM_UncontendedAcquireRelease(benchmark::State& state) {
  const fs::path dir = make_scratch_dir();
  for (auto _ : state) {
    auto lock = shared_signin::acquire_device_lock(dir, shared_signin::LOCK_TIMEOUT);
    if (!lock) {
      state.SkipWithError(lock.error().text.c_str());
      break;
    }
    shared_signin::release_device_lock(*lock);
  }
  // With kIsRate the library divides the count by the measured time: 1000 iterations in 0.5 s show
  // as 2000 cycles/s.
  state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
  fs::remove_all(dir);
}
BENCHMARK(BM_UncontendedAcquireRelease);

struct Totals {
  std::atomic<long> cycles;
  std::atomic<long> timeouts;
  std::atomic<long> errors;
};

// The deadline is checked only between attempts, so an acquire begun just before it can keep the
// process waiting for up to LOCK_TIMEOUT longer.
void contend_for(const fs::path& dir, std::chrono::steady_clock::duration length, Totals& totals) {
  // Counted locally and added once at the end, so the loop does not spend time on a counter shared
  // by all processes.
  long cycles = 0;
  const auto end = std::chrono::steady_clock::now() + length;
  while (std::chrono::steady_clock::now() < end) {
    auto lock = shared_signin::acquire_device_lock(dir, shared_signin::LOCK_TIMEOUT);
    if (!lock) {
      (lock.error().is_timeout() ? totals.timeouts : totals.errors).fetch_add(1);
      continue;
    }
    shared_signin::release_device_lock(*lock);
    ++cycles;
  }
  totals.cycles.fetch_add(cycles);
}

void run_contended(int processes, std::chrono::seconds length) {
  const fs::path dir = make_scratch_dir();
  // The mapping must be shared: in ordinary memory each child would add to its own copy after the
  // fork and the parent would read zeros.
  void* shared = ::mmap(nullptr, sizeof(Totals), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) std::abort();
  // Constructed before the first fork, so every child starts from the same zeroed counters.
  auto* totals = new (shared) Totals{};
  std::vector<pid_t> children;
  for (int i = 0; i < processes; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      contend_for(dir, length, *totals);
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // Every child adds its cycles just before it exits, so the totals are complete, and the
  // directory unused, only after these waits.
  for (const pid_t pid : children) ::waitpid(pid, nullptr, 0);
  std::printf("contended, %2d processes: %8.0f cycles/s in all (%ld cycles in %llds, %ld timeouts, %ld errors)\n",
              processes, static_cast<double>(totals->cycles) / static_cast<double>(length.count()),
              totals->cycles.load(), static_cast<long long>(length.count()), totals->timeouts.load(),
              totals->errors.load());
  ::munmap(shared, sizeof(Totals));
  fs::remove_all(dir);
}

}  // namespace

// Initialize takes the library's own flags out of argv; the contended cases run afterwards
// whatever those flags select.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const int processes : {2, 8, 32}) run_contended(processes, 3s);
  return 0;
}
