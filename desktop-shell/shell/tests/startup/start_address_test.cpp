/*
 * Checks which address the shell starts with: the command-line argument when it passes the host
 * rule, the panel address otherwise. A row gives an argument and whether it is accepted, and the
 * one test body turns that into the expected result. Most rows are built from the configured
 * platform host, so they follow a build made for another host. A separate test checks how the
 * argument is picked from the program's argument list.
 */
#include "start_address.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "panel_address.h"

namespace shell {
namespace {

struct Case {
    const char* name;
    std::optional<std::string> argument;
    bool accepted;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StartAddress : public testing::TestWithParam<Case> {};

TEST_P(StartAddress, FollowsTheHostRule) {
    const Case& c = GetParam();
    std::optional<std::string_view> candidate;
    // The view points into the case's own string, which outlives the call. A missing argument
    // stays nullopt and doesn't turn into an empty text, which has a row of its own.
    if (c.argument) candidate = *c.argument;
    const std::string chosen = choose_start_address(candidate, PANEL_ADDRESS);
    if (c.accepted) {
        EXPECT_EQ(chosen, *c.argument);  // byte for byte, not re-serialised
    } else {
        EXPECT_EQ(chosen, PANEL_ADDRESS);
    }
}

// The panel address is https on the platform host (app.movek.ir by default).
const std::string host(movek::config::kPlatformHost);

// The rule goes by the https scheme and the parsed host. A port or user information does no harm,
// but where the platform name stands before an @ it is itself only user information, and the host
// is what follows. The upper-case row spells out the default host, so it is accepted only in a
// build that uses that host.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartAddress,
    testing::Values(Case{"no_argument", std::nullopt, false},
                    Case{"same_host_any_path", "https://" + host + "/app/other?x=1#f", true},
                    Case{"plain_http", "http://" + host + "/app/kavels", false},
                    Case{"other_host", "https://example.org/app/kavels", false},
                    Case{"subdomain", "https://sub." + host + "/", false},
                    Case{"parent_domain_only", "https://" + std::string(movek::config::kRegisteredDomain) + "/", false},
                    Case{"other_port", "https://" + host + ":8443/x", true},
                    Case{"user_information", "https://user:secret@" + host + "/x", true},
                    Case{"upper_case_scheme_and_host", "HTTPS://APP.MOVEK.IR/App", host == "app.movek.ir"},
                    Case{"spaces_around", "  https://" + host + "/x  ", true},
                    Case{"user_information_hiding_another_host", "https://" + host + "@example.org/", false},
                    Case{"trailing_dot_host", "https://" + host + "./", false},
                    Case{"no_scheme", host + "/app/kavels", false},
                    Case{"not_a_url", "https://", false},
                    Case{"flag_with_value", "--movek-signout=1", false},
                    Case{"flag_in_capitals", "--MOVEK-SIGNOUT", false},
                    Case{"invalid_utf8", "https://" + host + "/\xff", false},
                    Case{"empty", "", false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The list begins with the program name, so a list of one holds no argument. With two arguments
// after the name, the first counts and the second is left out.
TEST(FirstArgument, IsTheOneAfterTheProgramName) {
    char program[] = "movek-kavels";
    char first[] = "https://a/";
    char second[] = "https://b/";
    std::vector<char*> none{program};
    std::vector<char*> two{program, first, second};
    EXPECT_EQ(first_argument(none), std::nullopt);
    EXPECT_EQ(first_argument(two), "https://a/");
}

}  // namespace
}  // namespace shell
