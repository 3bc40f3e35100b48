#include "command_line_modes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "module_entries.h"
#include "private_module.h"
#include "shared_signin/secret_store.h"

namespace shell {
namespace {

constexpr std::string_view kStateFlag = "--movek-signin-state";
constexpr std::string_view kSignOutFlag = "--movek-signout";

// Whole argument, byte for byte: "--movek-signout=x" or "--MOVEK-SIGNOUT" is
// an ordinary argument.
bool has_flag(std::span<char* const> args, std::string_view flag) {
  return std::any_of(args.begin(), args.end(),
                     [flag](const char* arg) { return arg != nullptr && flag == arg; });
}

// Reads the record without the device lock; a store failure reads as signed
// out. Only the store's names are needed: no HTTP client is built, so the
// account-service client's libraries are never loaded for this mode.
int run_state_mode() {
  const auto loaded = shared_signin::load_shared_record(shared_signin::secret_store_ids());
  const bool signed_in = loaded && loaded->has_value();
  std::fputs(signed_in ? "shared sign-in: signed in\n" : "shared sign-in: signed out\n", stdout);
  std::fflush(stdout);
  return 0;
}

int run_sign_out_mode() {
  std::string error;
  const auto sign_out = load_module_entry<SignoutModuleEntry>(error);
  if (sign_out == nullptr) {
    // Nothing was signed out: the failure line, with the reason as its word.
    std::fprintf(stderr, "shared sign-in: sign-out failed (%s)\n", error.c_str());
    std::fflush(stderr);
    return 2;
  }
  return sign_out();
}

}  // namespace

std::optional<int> run_command_line_mode(std::span<char* const> args) {
  if (has_flag(args, kStateFlag)) return run_state_mode();
  if (has_flag(args, kSignOutFlag)) return run_sign_out_mode();
  return std::nullopt;
}

}  // namespace shell
