// The two command-line modes: report the shared sign-in state, or sign out
// everywhere. They run before any window, display or event loop exists, and
// load no window library: the state mode reads the store right here, the
// sign-out mode runs in the sign-out module (module_entries.h).
#pragma once

#include <optional>
#include <span>

namespace shell {

// When an argument (the program name included) is exactly
// "--movek-signin-state" or "--movek-signout", runs that mode and returns the
// process exit status; the state mode wins when both are given. Otherwise
// returns nullopt and touches nothing.
std::optional<int> run_command_line_mode(std::span<char* const> args);

}  // namespace shell
