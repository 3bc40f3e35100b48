// Which arguments select a command-line mode. Only the cases that select no
// mode, or the state mode without a reachable secret store, run here; the
// modes themselves are tested on the built program (test_command_line_modes.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "command_line_modes.h"

namespace {

std::optional<int> run_with(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return shell::run_command_line_mode(argv);
}

// Keeps a wrongly selected mode away from any real secret store and store
// directory: without a bus the state mode reads "signed out".
class CommandLineFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    setenv("MOVEK_SIGNIN_DIR", "/nonexistent/movek-signin", 1);
  }
};

TEST_F(CommandLineFlags, OnlyTheWholeFlagByteForByteSelectsAMode) {
  const std::vector<std::vector<std::string>> no_mode = {
      {"movek-kavels"},
      {"movek-kavels", "https://app.movek.ir/app/kavels"},
      {"movek-kavels", "--movek-signout=x"},
      {"movek-kavels", "--movek-signin-state=1"},
      {"movek-kavels", "--MOVEK-SIGNOUT"},
      {"movek-kavels", "--Movek-Signin-State"},
      {"movek-kavels", " --movek-signout"},
      {"movek-kavels", "--movek-signout "},
      {"movek-kavels", "-movek-signout"},
      {"movek-kavels", "--movek-sign"},
      {"/usr/bin/--movek-signout"},
  };
  for (const auto& args : no_mode) {
    EXPECT_EQ(run_with(args), std::nullopt) << args.back();
  }
}

TEST_F(CommandLineFlags, TheStateFlagAnywhereRunsTheStateMode) {
  const std::vector<std::vector<std::string>> state = {
      {"movek-kavels", "--movek-signin-state"},
      {"--movek-signin-state"},  // the program name counts too
      {"movek-kavels", "https://app.movek.ir/", "x", "--movek-signin-state"},
      {"movek-kavels", "--movek-signout", "--movek-signin-state"},
  };
  for (const auto& args : state) {
    testing::internal::CaptureStdout();
    const auto status = run_with(args);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "shared sign-in: signed out\n");
  }
}

}  // namespace
