// UrlPattern behaviour beyond the conformance data: errors, groups, options,
// copies and use from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "urlkit/url.h"
#include "urlkit/url_pattern.h"

namespace {

using urlkit::Url;
using urlkit::UrlPattern;
using urlkit::UrlPatternInit;

// Each row must leave from_string with an empty result and also put a reason in the error string.
// The rows differ in what breaks: a relative pattern without a base, one with an empty base, an
// unclosed group, a repeated group name, a character class that never closes, a space in the host,
// and port 65536, one above the largest port.
TEST(UrlPatternApi, ReportsWhyConstructionFails) {
    struct Bad {
        const char* input;
        // A null base means that no base is passed at all, while "" passes a base that is present
        // but empty. Both must fail for a relative input.
        const char* base;
    };
    for (const Bad& bad :
         {Bad{"/relative", nullptr}, Bad{"/x", ""}, Bad{"https://x/(a", nullptr}, Bad{"https://x/:a/:a", nullptr},
          Bad{"https://x/([a-)", nullptr}, Bad{"https://bad host/", nullptr}, Bad{"https://x:65536/", nullptr}}) {
        std::string error;
        // The null check has to come first, because building a string_view from a null pointer is
        // undefined.
        const auto base = bad.base ? std::optional<std::string_view>(bad.base) : std::nullopt;
        EXPECT_FALSE(UrlPattern::from_string(bad.input, base, {}, &error)) << bad.input;
        EXPECT_FALSE(error.empty()) << bad.input;
    }
}

TEST(UrlPatternApi, ExecGivesNamedAndNumberedGroups) {
    const auto pattern = UrlPattern::from_string("https://:sub.example.com/items/:id(\\d+)/*");
    ASSERT_TRUE(pattern);
    const auto result = pattern->exec("https://shop.example.com/items/42/a/b?q");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->hostname.groups.at("sub"), "shop");
    EXPECT_EQ(result->pathname.input, "/items/42/a/b");
    EXPECT_EQ(result->pathname.groups.at("id"), "42");
    // Named groups use up no number, so the wildcard is "0" although :id stands before it. The "/"
    // in front belongs to the prefix and stays out of the value.
    EXPECT_EQ(result->pathname.groups.at("0"), "a/b");
    // Component inputs come without their delimiter: "?q" is reported as "q".
    EXPECT_EQ(result->search.input, "q");
    EXPECT_FALSE(pattern->exec("https://shop.example.com/items/x/a"));
    EXPECT_TRUE(pattern->has_regexp_groups());
}

TEST(UrlPatternApi, RegexpGroupsAreReportedPerPattern) {
    // A wildcard and a named group, even one with a modifier, do not count as regexp groups.
    EXPECT_FALSE(UrlPattern::from_string("https://*.example.com/:path*")->has_regexp_groups());
    EXPECT_TRUE(UrlPattern::from_init({.search = "(a|b)"})->has_regexp_groups());
    // "(.*)" is the full wildcard in disguise, not a regexp group.
    EXPECT_FALSE(UrlPattern::from_init({.pathname = "/(.*)"})->has_regexp_groups());
}

TEST(UrlPatternApi, IgnoreCaseCoversPathSearchAndHash) {
    const UrlPatternInit init{.pathname = "/Foo", .search = "Q", .hash = "H"};
    const auto strict = UrlPattern::from_init(init);
    const auto relaxed = UrlPattern::from_init(init, {.ignore_case = true});
    ASSERT_TRUE(strict && relaxed);
    // The address differs from the pattern in case in all three components: "/FOO", "q" and "h".
    EXPECT_FALSE(strict->test("https://x/FOO?q#h"));
    EXPECT_TRUE(relaxed->test("https://x/FOO?q#h"));
    // The upper-case host does no harm, since the init names no hostname and that component
    // therefore accepts any value.
    EXPECT_TRUE(relaxed->test("https://X/fOo?Q#H"));
    // Ignoring case does not loosen the length: "/Fooo" has one letter more than "/Foo".
    EXPECT_FALSE(relaxed->test("https://x/Fooo?q#h"));
}

TEST(UrlPatternApi, TextAndParsedInputsAgree) {
    const auto pattern = UrlPattern::from_string("https://example.com/a/*");
    ASSERT_TRUE(pattern);
    for (const char* address : {"https://example.com/a/b", "https://EXAMPLE.com/a/../a/b", "https://example.com/b",
                                "https://example.com:443/a/", "http://example.com/a/b"}) {
        EXPECT_EQ(pattern->test(address), pattern->test(*Url::parse(address))) << address;
        EXPECT_EQ(pattern->exec(address).has_value(), pattern->test(address)) << address;
    }
    EXPECT_TRUE(pattern->test("b/c", "https://example.com/a/x"));
    // A base or an address that cannot be parsed counts as no match and raises no error.
    EXPECT_FALSE(pattern->test("b/c", "not a url"));
    EXPECT_FALSE(pattern->test("http://[::1"));
}

TEST(UrlPatternApi, InitInputsAreCanonicalisedAndBadOnesMatchNothing) {
    const auto pattern =
        UrlPattern::from_init({.protocol = "https", .hostname = "example.com", .pathname = "/caf%C3%A9"});
    ASSERT_TRUE(pattern);
    // Three spellings have to meet the pattern's form: the colon after the protocol is dropped,
    // the host is lower-cased, and the raw UTF-8 letter is percent-encoded to "%C3%A9".
    EXPECT_TRUE(pattern->test(
        UrlPatternInit{.protocol = "https:", .hostname = "EXAMPLE.com", .pathname = "/caf\xC3\xA9"}));
    EXPECT_FALSE(pattern->test(UrlPatternInit{.protocol = "https", .hostname = "bad host", .pathname = "/"}));
    EXPECT_FALSE(pattern->exec(UrlPatternInit{.protocol = "caf\xC3\xA9"}));
}

TEST(UrlPatternApi, CopiesMatchLikeTheOriginal) {
    // Declared outside the block so that it outlives the pattern it is copied from. The matches
    // below then fail if a copy still leans on the original's storage.
    std::optional<UrlPattern> copy;
    {
        const auto original = UrlPattern::from_string("https://*.example.com/:id");
        ASSERT_TRUE(original);
        copy = *original;
    }
    EXPECT_TRUE(copy->test("https://a.example.com/7"));
    EXPECT_EQ(copy->exec("https://a.example.com/7")->pathname.groups.at("id"), "7");
    UrlPattern assigned = *UrlPattern::from_string("https://other.com");
    // Assigns over a pattern that already holds another host, so the old state has to be replaced.
    assigned = *copy;
    EXPECT_EQ(assigned.hostname(), "*.example.com");
}

// All threads share one const pattern without a lock, so exec and test must keep no match state
// that another call could overwrite.
TEST(UrlPatternApi, MatchesFromManyThreadsAtOnce) {
    const auto pattern = UrlPattern::from_string("https://*.example.com/:a/(\\d+)");
    ASSERT_TRUE(pattern);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The counter t is captured by value because the loop changes it while threads run. The
        // rest is captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Gives each thread its own range, for example 30000 to 31999 for t = 3, so a
                // result that leaked from another thread shows up as a wrong number.
                const std::string number = std::to_string(t * 10000 + i);
                const auto result = pattern->exec("https://h" + number + ".example.com/x/" + number);
                if (!result || result->pathname.groups.at("0") != number) ++wrong;
                // "*.example.com" needs the dot, so the bare domain must not match.
                if (pattern->test("https://example.com/x/" + number)) ++wrong;
            }
        });
    }
    // Joining comes before the counter is read, and before the locals that the threads refer to go
    // away.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
