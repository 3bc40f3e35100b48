// Runs a helper program (secret-tool, gdbus) for a test: feeds it `input`
// and returns its exit status and standard output (with standard error when
// `with_stderr` is set).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;
  std::string output;
};

inline ProcessResult run_process(const std::vector<std::string>& argv,
                                 const std::string& input = "", bool with_stderr = false) {
  int to_child[2];
  int from_child[2];
  if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], 0);
    ::dup2(from_child[1], 1);
    if (with_stderr) ::dup2(from_child[1], 2);
    ::close(to_child[1]);
    ::close(from_child[0]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  // The inputs are small enough for the pipe's buffer.
  [[maybe_unused]] const ssize_t put = ::write(to_child[1], input.data(), input.size());
  ::close(to_child[1]);
  ProcessResult result;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(from_child[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, got);
  ::close(from_child[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
