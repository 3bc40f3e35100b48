// The two command-line modes: report the shared sign-in state, or sign out
// everywhere. They run before any window, display or event loop exists, each
// in its own private module (module_entries.h), so neither loads a window
// library and the state mode loads no account-service client either.
#pragma once

#include <optional>
#include <span>

namespace shell {

enum class CommandLineMode { none, state, sign_out };

// The mode that the arguments (the program name included) select: an
// argument exactly "--movek-signin-state" or "--movek-signout"; the state
// mode wins when both are given.
CommandLineMode selected_mode(std::span<char* const> args);

// Runs the selected mode and returns the process exit status; nullopt, with
// nothing touched, when the arguments select none.
std::optional<int> run_command_line_mode(std::span<char* const> args);

}  // namespace shell
