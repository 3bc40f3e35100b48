// The access table's origin rule: which page addresses a remote grant covers.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "urlkit/origin_pattern.h"
#include "urlkit/url.h"

namespace {

using urlkit::compile_origin_pattern;
using urlkit::Url;

// One row is compiled once and then matched twice, as a parsed URL and as text, with the same
// expected verdict for both.
struct OriginCase {
    const char* pattern;
    const char* address;
    bool allowed;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.pattern << " " << c.address; }

class OriginPattern : public testing::TestWithParam<OriginCase> {};

TEST_P(OriginPattern, CoversExactlyTheIntendedPages) {
    const OriginCase& c = GetParam();
    std::string error;
    // The error text is kept so that a pattern that unexpectedly fails to compile says why in the
    // test output.
    const auto pattern = compile_origin_pattern(c.pattern, &error);
    ASSERT_TRUE(pattern) << c.pattern << ": " << error;
    const auto url = Url::parse(c.address);
    // The address must parse first. Otherwise a row that expects false could pass merely because
    // its address is malformed, not because the pattern turned it down.
    ASSERT_TRUE(url) << c.address;
    EXPECT_EQ(pattern->test(*url), c.allowed) << c.pattern << " against " << c.address;
    // The text form goes through the pattern's own parsing, which must not reach another verdict
    // than the parsed URL above.
    EXPECT_EQ(pattern->test(c.address), c.allowed) << c.pattern << " against the text " << c.address;
}

INSTANTIATE_TEST_SUITE_P(
    PlatformHost, OriginPattern,
    testing::Values(
        OriginCase{"https://app.movek.ir", "https://app.movek.ir/app/kavels?x=1#f", true},
        OriginCase{"https://app.movek.ir", "https://app.movek.ir", true},
        OriginCase{"https://app.movek.ir", "https://app.movek.ir:443/", true},
        OriginCase{"https://app.movek.ir", "https://app.movek.ir:8443/", false},
        OriginCase{"https://app.movek.ir", "http://app.movek.ir/", false},
        OriginCase{"https://app.movek.ir", "http://app.movek.ir:443/", false},
        OriginCase{"https://app.movek.ir", "wss://app.movek.ir/", false},
        OriginCase{"https://app.movek.ir", "https://a.app.movek.ir/", false},
        // Credentials are not part of the origin: the standard's "*" username and password accept them.
        OriginCase{"https://app.movek.ir", "https://user:pw@app.movek.ir/", true},
        OriginCase{"https://app.movek.ir", "https://APP.MOVEK.IR/", true},
        OriginCase{"https://app.movek.ir", "https://app.movek.ir./", false},
        OriginCase{"https://app.movek.ir", "https://app.movek.ir@evil.example/", false},
        OriginCase{"https://app.movek.ir", "https://evil.example/?https://app.movek.ir", false},
        OriginCase{"https://app.movek.ir", "https://app.movek.ir.evil.example/", false},
        OriginCase{"https://app.movek.ir", "https://appXmovek.ir/", false},
        OriginCase{"https://zolf.movek.ir", "https://zolf.movek.ir/game#x", true},
        OriginCase{"https://zolf.movek.ir", "https://app.movek.ir/", false}));

// The wildcard in a host may span several labels, so "a.b.c.movek.ir" matches, but the dot after
// it is required: "movek.ir" has none in front and "evilmovek.ir" has a letter there. The rows
// with "evil.com" put the wanted name into the user name, the path, the fragment or the front of
// the host, none of which may stand in for the end of the host.
INSTANTIATE_TEST_SUITE_P(RegisteredDomain, OriginPattern,
                         testing::Values(OriginCase{"https://*.movek.ir", "https://movek.ir/", false},
                                         OriginCase{"https://*.movek.ir", "https://a.movek.ir", true},
                                         OriginCase{"https://*.movek.ir", "https://a.b.c.movek.ir/x?y#z", true},
                                         OriginCase{"https://*.movek.ir", "https://A.MoVeK.iR/", true},
                                         OriginCase{"https://*.movek.ir", "https://evilmovek.ir/", false},
                                         OriginCase{"https://*.movek.ir", "https://movek.ir.evil.com/", false},
                                         OriginCase{"https://*.movek.ir", "https://a.movek.ir:444/", false},
                                         OriginCase{"https://*.movek.ir", "https://a.movek.ir:443/", true},
                                         OriginCase{"https://*.movek.ir", "http://a.movek.ir/", false},
                                         OriginCase{"https://*.movek.ir", "https://a.movek.ir@evil.com/", false},
                                         OriginCase{"https://*.movek.ir", "https://evil.com/#.movek.ir", false},
                                         OriginCase{"https://*.movek.ir", "https://evil.com/.movek.ir", false},
                                         OriginCase{"https://*.movek.ir", "https://a.movek.ir.evil.com/", false},
                                         OriginCase{"https://*.movek.ir", "https://a.movek.irx/", false}));

TEST(OriginPatternCompile, WildcardsTheComponentsTheTextLeavesOut) {
    // All three spellings must compile to the same pattern: a lone "/" and an empty "?#" count as
    // left out, not as a demand for an empty path, search or hash.
    for (const char* text : {"https://app.movek.ir", "https://app.movek.ir/", "https://app.movek.ir/?#"}) {
        const auto pattern = compile_origin_pattern(text);
        ASSERT_TRUE(pattern) << text;
        EXPECT_EQ(pattern->protocol(), "https");
        EXPECT_EQ(pattern->hostname(), "app.movek.ir");
        // The port is the exception to the widening: it stays empty, which admits the scheme's
        // default port only.
        EXPECT_EQ(pattern->port(), "") << text;
        EXPECT_EQ(pattern->pathname(), "*") << text;
        EXPECT_EQ(pattern->search(), "*") << text;
        EXPECT_EQ(pattern->hash(), "*") << text;
        // This wildcard is why an address with credentials is still covered.
        EXPECT_EQ(pattern->username(), "*");
        EXPECT_FALSE(pattern->has_regexp_groups());
    }
}

TEST(OriginPatternCompile, KeepsWhatTheTextNames) {
    // The "?" is escaped because directly after "*" it would be read as a modifier that makes the
    // wildcard optional, and no search component would begin there.
    const auto pattern = compile_origin_pattern("https://app.movek.ir:8443/app/*\\?x=1#top");
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->port(), "8443");
    EXPECT_EQ(pattern->pathname(), "/app/*");
    EXPECT_TRUE(pattern->test("https://app.movek.ir:8443/app/kavels?x=1#top"));
    EXPECT_FALSE(pattern->test("https://app.movek.ir:8443/other?x=1#top"));
    // Without a port the address has the empty one, which differs from "8443".
    EXPECT_FALSE(pattern->test("https://app.movek.ir/app/kavels?x=1#top"));
}

TEST(OriginPatternCompile, RejectsTextThatIsNoOriginPattern) {
    // In order: nothing at all, a host without a scheme, a bare path, an unclosed group, a space
    // in the host, and a port above 65535. Each must also yield an error text, since that is all a
    // caller can show.
    for (const char* text : {"", "app.movek.ir", "/app", "https://(", "https://a b.ir", "https://x:99999"}) {
        std::string error;
        EXPECT_FALSE(compile_origin_pattern(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
