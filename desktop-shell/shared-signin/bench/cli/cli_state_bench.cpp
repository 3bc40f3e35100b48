// Wall time and peak memory of the program's state mode, as a user starts
// it, side by side with the floor: `secret-tool lookup` of the same
// secret-store item, which does the same store read and nothing else. One
// process per run, measured from fork to exit (wait4's rusage gives the
// child's peak resident set); the two commands alternate run by run. Run it
// on a private Secret Service:
//   with-secret-service.sh signin_cli_state_bench PROGRAM [RUNS]
// It stores a record itself for the "signed in" case and removes it after.
#include <fcntl.h>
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

struct Command {
  const char* name;
  std::vector<std::string> argv;
};

// What a run must give for its figures to count.
struct Outcome {
  int status;
  std::string output;
};

struct Sample {
  double wall_ms;
  long peak_rss_kib;
};

struct Figures {
  double median_ms, min_ms, max_ms;
  long median_kib, max_kib;
};

std::string run_error(const Command& command, int status, const std::string& output) {
  return std::string(command.name) + ": status " + std::to_string(status) + ", output \"" +
         output + "\"";
}

// The command's program file, searched on PATH when the name has no slash.
std::string find_program(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t begin = 0; begin <= folders.size();) {
    std::size_t end = folders.find(':', begin);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(begin, end - begin) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  std::fprintf(stderr, "cannot find %s\n", name.c_str());
  std::exit(1);
}

// One run, standard error discarded; ends the benchmark on an unexpected
// outcome. The child is forked, not spawned: a spawned child shares this
// process's memory until its exec, and the kernel would count this
// process's resident set as the child's peak. A forked child starts with a
// copy of the touched private pages only (the floor row shows how much).
Sample run_once(const Command& command, const Outcome& expected) {
  const std::string file = find_program(command.argv.front());
  std::vector<char*> argv;
  for (const std::string& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) std::exit(1);
  if (pid == 0) {
    // Only async-signal-safe calls here: the parent may have threads.
    const int null = open("/dev/null", O_WRONLY);
    if (dup2(out[1], STDOUT_FILENO) < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) _exit(127);
    close(out[0]);
    close(out[1]);
    close(null);
    execve(file.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(out[1]);
  std::string output;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
  const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!WIFEXITED(status) || exit_status != expected.status || output != expected.output) {
    std::fprintf(stderr, "unexpected run: %s\n", run_error(command, exit_status, output).c_str());
    std::exit(1);
  }
  return {wall.count(), usage.ru_maxrss};
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Figures figures(const std::vector<Sample>& samples) {
  std::vector<double> walls;
  std::vector<long> peaks;
  for (const Sample& s : samples) {
    walls.push_back(s.wall_ms);
    peaks.push_back(s.peak_rss_kib);
  }
  return {median(walls), *std::min_element(walls.begin(), walls.end()),
          *std::max_element(walls.begin(), walls.end()), median(peaks),
          *std::max_element(peaks.begin(), peaks.end())};
}

void print_row(const char* case_name, const char* command, int runs, const Figures& f) {
  std::printf("%-11s %-13s %5d %10.2f %8.2f %8.2f %16ld %9ld\n", case_name, command, runs,
              f.median_ms, f.min_ms, f.max_ms, f.median_kib, f.max_kib);
}

struct Ratio {
  const char* case_name;
  double time;
  double memory;
};

// The program and the floor in turns, after one warm-up run of each.
Ratio measure(const char* case_name, const Command& program, const Outcome& program_outcome,
              const Command& floor, const Outcome& floor_outcome, int runs) {
  run_once(program, program_outcome);
  run_once(floor, floor_outcome);
  std::vector<Sample> program_samples, floor_samples;
  for (int i = 0; i < runs; ++i) {
    program_samples.push_back(run_once(program, program_outcome));
    floor_samples.push_back(run_once(floor, floor_outcome));
  }
  const Figures p = figures(program_samples);
  const Figures f = figures(floor_samples);
  print_row(case_name, program.name, runs, p);
  print_row(case_name, floor.name, runs, f);
  return {case_name, p.median_ms / f.median_ms,
          static_cast<double>(p.median_kib) / static_cast<double>(f.median_kib)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    std::fputs("usage: with-secret-service.sh signin_cli_state_bench PROGRAM [RUNS]\n", stderr);
    return 64;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const auto ids = shared_signin::secret_store_ids();
  const Command program{"movek-kavels", {argv[1], "--movek-signin-state"}};
  // The same item: the attributes that the store's first look-up matches.
  const Command floor{"secret-tool", {"secret-tool", "lookup", "service", ids.service, "username",
                                      ids.account, "target", "default"}};

  std::printf("state mode of %s against secret-tool lookup of the same item\n", argv[1]);
  std::printf("%-11s %-13s %5s %10s %8s %8s %16s %9s\n", "case", "command", "runs", "median ms",
              "min ms", "max ms", "median peak KiB", "max KiB");
  auto record = shared_signin::make_shared_record("bench-user", "bench-refresh-token-0001");
  if (!record) return 1;
  const std::string record_json = shared_signin::shared_record_to_json(*record);
  if (!shared_signin::write_shared_record(ids, record_json)) {
    std::fputs("cannot store the benchmark's record\n", stderr);
    return 1;
  }
  // What the measurement itself adds: a program that does nothing.
  std::vector<Sample> floor_samples;
  const Command nothing{"true", {"true"}};
  for (int i = 0; i < runs; ++i) floor_samples.push_back(run_once(nothing, {0, ""}));
  print_row("(nothing)", "true", runs, figures(floor_samples));

  std::vector<Ratio> ratios;
  // secret-tool prints the secret as it is, without a newline when its
  // output is not a terminal, and fails with status 1 when nothing matches.
  ratios.push_back(measure("signed in", program, {0, "shared sign-in: signed in\n"}, floor,
                           {0, record_json}, runs));
  if (!shared_signin::delete_shared_record(ids)) return 1;
  ratios.push_back(measure("signed out", program, {0, "shared sign-in: signed out\n"}, floor,
                           {1, ""}, runs));

  // No session bus at all: the store fails at once.
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ratios.push_back(measure("no bus", program, {0, "shared sign-in: signed out\n"}, floor,
                           {1, ""}, runs));

  std::printf("\nmovek-kavels / secret-tool, medians (goal: time at most 1.5, peak memory at most 2)\n");
  for (const Ratio& r : ratios) {
    std::printf("%-11s time %5.2f   peak memory %5.2f\n", r.case_name, r.time, r.memory);
  }
  return 0;
}
