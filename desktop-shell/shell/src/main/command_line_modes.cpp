#include "command_line_modes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "shared_signin/context.h"
#include "shared_signin/secret_store.h"
#include "shared_signin/signout.h"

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

void write_line(std::FILE* stream, const std::string& line) {
  std::fputs(line.c_str(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

// Reads the record without the device lock; a store failure reads as signed out.
int run_state_mode() {
  shared_signin::SigninContext ctx = shared_signin::new_signin_context();
  const auto loaded = shared_signin::load_shared_record(ctx.ids);
  const bool signed_in = loaded && loaded->has_value();
  write_line(stdout, signed_in ? "shared sign-in: signed in" : "shared sign-in: signed out");
  return 0;
}

int run_sign_out_mode() {
  shared_signin::SigninContext ctx = shared_signin::new_signin_context();
  const auto outcome = shared_signin::sign_out_everywhere(ctx);
  if (!outcome) {
    write_line(stderr, "shared sign-in: sign-out failed (" +
                           shared_signin::signin_error_code(outcome.error()) + ")");
    return 2;
  }
  write_line(stdout, *outcome ? "shared sign-in: signed out (record removed)"
                              : "shared sign-in: signed out (no record)");
  return 0;
}

}  // namespace

std::optional<int> run_command_line_mode(std::span<char* const> args) {
  if (has_flag(args, kStateFlag)) return run_state_mode();
  if (has_flag(args, kSignOutFlag)) return run_sign_out_mode();
  return std::nullopt;
}

}  // namespace shell
