/*
 * Turns a sign-in error into a code: three kinds have fixed words, while Other passes on the
 * error's own text.
 */
#include "shared_signin/signin_error.h"

namespace shared_signin {

std::string signin_error_code(const SigninError& error) {
  switch (error.kind) {
    case SigninError::Kind::Busy:
      return "busy";
    case SigninError::Kind::Refused:
      return "refused";
    case SigninError::Kind::NoVault:
      return "no-vault";
    case SigninError::Kind::Other:
      break;
  }
  return error.text;
}

}  // namespace shared_signin
