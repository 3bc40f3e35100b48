/*
 * Checks which values switch the shared sign-in off: a single 0, with or without Unicode white
 * space around it. A table feeds optional texts straight into the rule, and a last test goes
 * through the real environment variable, which it leaves unset.
 */
#include "signin/signin_switch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace shell {
namespace {

struct SwitchCase {
    const char* value;  // nullptr: unset
    bool enabled;
};

class SwitchValue : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchValue, OnlyAZeroBetweenWhiteSpaceSwitchesOff) {
    const SwitchCase& c = GetParam();
    // Keeps an unset variable apart from an empty one; both leave the sign-in on.
    const auto value = c.value ? std::optional<std::string_view>(c.value) : std::nullopt;
    EXPECT_EQ(shared_signin_enabled_by(value), c.enabled) << (c.value ? c.value : "(unset)");
}

// The last literal is written in two pieces because a hex escape takes in as many hex digits as
// follow, and would swallow the 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SwitchValue,
    testing::Values(SwitchCase{nullptr, true}, SwitchCase{"0", false}, SwitchCase{" 0 ", false},
                    SwitchCase{"\t\n0\r\n", false},
                    SwitchCase{"\u00a00\u3000", false},     // no-break and ideographic space
                    SwitchCase{"\u20280\u2029", false},     // line and paragraph separators
                    SwitchCase{"00", true}, SwitchCase{"false", true}, SwitchCase{"no", true},
                    SwitchCase{"", true}, SwitchCase{"  ", true}, SwitchCase{"0.0", true},
                    SwitchCase{"\u200b0", true},            // zero width space is no white space
                    SwitchCase{"0\xff", true},              // not valid UTF-8
                    SwitchCase{"\xc2\xa0" "0\xc2", true}));  // a cut-off sequence

// Three answers within one process: a value remembered from the first call would fail the second
// check.
TEST(SharedSigninSwitch, ReadsTheEnvironmentAtEveryCall) {
    ASSERT_EQ(::setenv("MOVEK_SHARED_SIGNIN", " 0\n", 1), 0);
    EXPECT_FALSE(shared_signin_enabled());
    ASSERT_EQ(::setenv("MOVEK_SHARED_SIGNIN", "1", 1), 0);
    EXPECT_TRUE(shared_signin_enabled());
    ASSERT_EQ(::unsetenv("MOVEK_SHARED_SIGNIN"), 0);
    EXPECT_TRUE(shared_signin_enabled());
}

}  // namespace
}  // namespace shell
