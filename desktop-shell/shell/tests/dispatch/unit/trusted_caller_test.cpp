/*
 * Runs is_trusted_address over a table of caller labels and addresses, with PANEL_ADDRESS as the
 * panel side, and compares each verdict with the one stored in the row. Accepted rows carry the
 * exact label main, an https scheme and the panel's host; each refused row breaks at least one of
 * these. A separate test keeps the caller good and varies the panel address instead.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "panel_address.h"
#include "trusted_caller.h"

namespace shell {
namespace {

struct TrustCase {
    const char* label;
    const char* address;
    bool trusted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TrustCase.
void PrintTo(const TrustCase& c, std::ostream* out) { *out << c.label << " on " << c.address; }

class TrustedCaller : public testing::TestWithParam<TrustCase> {};

TEST_P(TrustedCaller, NeedsMainHttpsAndThePanelHost) {
    const TrustCase& c = GetParam();
    EXPECT_EQ(is_trusted_address(c.label, c.address, PANEL_ADDRESS), c.trusted) << c.label << " " << c.address;
}

// Label and host must match whole: "main " fails on its trailing space, and both the parent
// movek.ir and the child beta.app.movek.ir are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrustedCaller,
    testing::Values(TrustCase{"main", "https://app.movek.ir/app/kavels?standalone=1", true},
                    TrustCase{"main", "https://app.movek.ir:8443/other#x", true},  // port not compared
                    TrustCase{"main", "HTTPS://APP.MOVEK.IR/", true},             // as the parser writes it
                    TrustCase{"main", "https://user:pw@app.movek.ir/", true},
                    TrustCase{"private-x", "https://app.movek.ir:8443/", false},
                    TrustCase{"movek-battle-1", "https://app.movek.ir/", false},
                    TrustCase{"Main", "https://app.movek.ir/", false},
                    TrustCase{"main ", "https://app.movek.ir/", false},
                    TrustCase{"main", "http://app.movek.ir/", false},
                    TrustCase{"main", "wss://app.movek.ir/", false},
                    TrustCase{"main", "https://zolf.movek.ir/", false},
                    TrustCase{"main", "https://beta.app.movek.ir/", false},
                    TrustCase{"main", "https://movek.ir/", false},
                    TrustCase{"main", "https://app.movek.ir.evil.example/", false},
                    TrustCase{"main", "app://localhost/index.html", false},
                    TrustCase{"main", "", false},
                    TrustCase{"main", "not a url", false}));

// The mailto address contains the panel's host text after the @, yet it has no host part to
// compare with, so the answer is still false.
TEST(TrustedCaller, NeedsAPanelAddressThatParses) {
    EXPECT_FALSE(is_trusted_address("main", "https://app.movek.ir/", "no panel"));
    EXPECT_FALSE(is_trusted_address("main", "https://app.movek.ir/", "mailto:x@app.movek.ir"));
}

}  // namespace
}  // namespace shell
