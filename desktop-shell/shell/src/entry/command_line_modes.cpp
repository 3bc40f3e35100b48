#include "command_line_modes.h"

#include <cstdio>
#include <cstring>

#include "module_entries.h"
#include "private_module.h"

namespace shell {
namespace {

constexpr const char* kStateFlag = "--movek-signin-state";
constexpr const char* kSignOutFlag = "--movek-signout";

// Whole argument, byte for byte: "--movek-signout=x" or "--MOVEK-SIGNOUT" is
// an ordinary argument.
bool has_flag(std::span<char* const> args, const char* flag) {
    for (const char* arg : args) {
        if (arg != nullptr && std::strcmp(arg, flag) == 0) return true;
    }
    return false;
}

}  // namespace

CommandLineMode selected_mode(std::span<char* const> args) {
    if (has_flag(args, kStateFlag)) return CommandLineMode::state;
    if (has_flag(args, kSignOutFlag)) return CommandLineMode::sign_out;
    return CommandLineMode::none;
}

std::optional<int> run_command_line_mode(std::span<char* const> args) {
    const CommandLineMode mode = selected_mode(args);
    if (mode == CommandLineMode::none) return std::nullopt;
    char error[kModuleErrorSize];
    const ModuleMain run = load_module_entry(mode == CommandLineMode::state ? kStateModule : kSignoutModule, error);
    if (run == nullptr) {
        // Nothing was read or signed out. A failed sign-out has its own line; the
        // state, which could not be read at all, none (status 1).
        if (mode == CommandLineMode::sign_out) {
            std::fprintf(stderr, "shared sign-in: sign-out failed (%s)\n", error);
            return 2;
        }
        std::fprintf(stderr, "error while running movek desktop shell: %s\n", error);
        return 1;
    }
    return run(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

}  // namespace shell
