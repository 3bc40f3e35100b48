// Version texts after Semantic Versioning 2.0.0.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "webview/manifest.h"

namespace {

using webview::SemVer;
using Ids = std::vector<std::string>;

// One accepted text with the parts it must split into. Identifiers are kept as texts, so leading
// zeros in build metadata such as 001 survive.
struct ValidCase {
    const char* text;
    std::uint64_t major, minor, patch;
    Ids pre_release, build_metadata;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.text; }

class ValidVersion : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidVersion, Parses) {
    const ValidCase& c = GetParam();
    std::string error;
    const auto version = SemVer::parse(c.text, &error);
    // Stops before the result is dereferenced and prints the parser's own reason.
    ASSERT_TRUE(version) << c.text << ": " << error;
    EXPECT_EQ(version->major, c.major);
    EXPECT_EQ(version->minor, c.minor);
    EXPECT_EQ(version->patch, c.patch);
    EXPECT_EQ(version->pre_release, c.pre_release);
    EXPECT_EQ(version->build_metadata, c.build_metadata);
}

// The largest 64-bit value is accepted as major and as patch; one more is refused in the list of
// invalid texts. A leading zero is allowed in 0a, which is not purely numeric, and in build
// metadata such as 0007, while the pre-release 01 is refused. Hyphens alone make a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidVersion,
    testing::Values(ValidCase{"1.0.0", 1, 0, 0, {}, {}}, ValidCase{"0.0.0", 0, 0, 0, {}, {}},
                    ValidCase{"10.20.30", 10, 20, 30, {}, {}},
                    ValidCase{"18446744073709551615.0.18446744073709551615", 18446744073709551615ull, 0,
                              18446744073709551615ull, {}, {}},
                    ValidCase{"1.2.3-alpha", 1, 2, 3, {"alpha"}, {}},
                    ValidCase{"1.2.3-alpha.1.0", 1, 2, 3, {"alpha", "1", "0"}, {}},
                    ValidCase{"1.2.3-0a.--.x-y", 1, 2, 3, {"0a", "--", "x-y"}, {}},
                    ValidCase{"1.2.3-rc.1+build.001", 1, 2, 3, {"rc", "1"}, {"build", "001"}},
                    ValidCase{"1.2.3+0007.exp-sha.5114f85", 1, 2, 3, {}, {"0007", "exp-sha", "5114f85"}},
                    ValidCase{"1.0.0-x.7.z.92", 1, 0, 0, {"x", "7", "z", "92"}, {}},
                    ValidCase{"1.0.0+-", 1, 0, 0, {}, {"-"}}));

class InvalidVersion : public testing::TestWithParam<const char*> {};

// A refusal has to come with a reason, but the wording is left open, so messages can change
// without touching this test.
TEST_P(InvalidVersion, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(SemVer::parse(GetParam(), &error)) << GetParam();
    EXPECT_FALSE(error.empty()) << GetParam();
}

// Among the less obvious refusals: a sign before a number (1.+0.0), a second plus sign (a+b+c),
// white space at either end, an empty identifier between or after dots, and a letter outside
// ASCII.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidVersion,
    testing::Values("", "1", "1.0", "1.0.", "1..0", ".1.0", "01.0.0", "1.00.0", "1.0.01", "v1.0.0",
                    "18446744073709551616.0.0", "1.0.99999999999999999999", "1.0.0-", "1.0.0+", "1.0.0-a..b",
                    "1.0.0-a.", "1.0.0+a..b", "1.0.0+a.", "1.0.0-01", "1.0.0-alpha.00", "1.0.0-a_b",
                    "1.0.0+a b", "1.0.0 ", " 1.0.0", "1.0.0.0", "1.0.0-a+b+c", "1.0.0x", "-1.0.0",
                    "1.0.0-\xc3\xa9", "1.+0.0"));

// The error argument may be left out, on failure as well as on success.
TEST(SemVerParse, NullErrorPointerIsAllowed) {
    EXPECT_FALSE(SemVer::parse("1.0"));
    EXPECT_TRUE(SemVer::parse("1.0.0"));
}

// The error text is written on failure alone, so a caller must look at the result and not at
// whether the text is empty.
TEST(SemVerParse, LeavesErrorUntouchedOnSuccess) {
    std::string error = "unchanged";
    ASSERT_TRUE(SemVer::parse("2.3.4", &error));
    EXPECT_EQ(error, "unchanged");
}

}  // namespace
