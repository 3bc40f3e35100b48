// The error of sign-out everywhere and of the sign-in jobs built on it.
#pragma once

#include <cstdint>
#include <string>

namespace shared_signin {

struct SigninError {
  enum class Kind : std::uint8_t {
    Busy = 0,     // the device lock cannot be taken
    Refused = 1,  // the account service answered Unauthorized
    NoVault = 2,  // the secret store failed, or a record to be written was invalid
    Other = 3,    // a word or message of the caller's, in `text`
  };

  Kind kind = Kind::Other;
  std::string text;  // only for Other

  static SigninError busy() { return {Kind::Busy, {}}; }
  static SigninError refused() { return {Kind::Refused, {}}; }
  static SigninError no_vault() { return {Kind::NoVault, {}}; }
  static SigninError other(std::string text) { return {Kind::Other, std::move(text)}; }

  friend bool operator==(const SigninError&, const SigninError&) = default;
};

// "busy", "refused", "no-vault", or the text that Other carries.
std::string signin_error_code(const SigninError& error);

}  // namespace shared_signin
