/*
 * Checks that busy, refused and no_vault each have a fixed code, while other hands back the text
 * it was given, even an empty one.
 */
#include <gtest/gtest.h>

#include "shared_signin/signin_error.h"

namespace shared_signin {
namespace {

TEST(SigninErrorCode, NamesEveryKind) {
  EXPECT_EQ(signin_error_code(SigninError::busy()), "busy");
  EXPECT_EQ(signin_error_code(SigninError::refused()), "refused");
  EXPECT_EQ(signin_error_code(SigninError::no_vault()), "no-vault");
  EXPECT_EQ(signin_error_code(SigninError::other("bad-ticket")), "bad-ticket");
  EXPECT_EQ(signin_error_code(SigninError::other("")), "");
}

}  // namespace
}  // namespace shared_signin
