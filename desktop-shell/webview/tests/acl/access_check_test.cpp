// The access check's order and matching rules, on a small table of its own.
#include <gtest/gtest.h>

#include "acl/grant_matching.h"
#include "urlkit/origin_pattern.h"
#include "webview/access_check.h"

namespace webview::acl {
namespace {

std::vector<urlkit::LabelGlob> globs(std::initializer_list<const char*> sources) {
    std::vector<urlkit::LabelGlob> compiled;
    for (const char* source : sources) compiled.push_back(*urlkit::LabelGlob::parse(source));
    return compiled;
}

OriginRule remote(const char* pattern) {
    OriginRule rule;
    rule.kind = OriginRule::Kind::Remote;
    rule.source = pattern;
    rule.pattern = std::make_shared<const urlkit::UrlPattern>(*urlkit::compile_origin_pattern(pattern));
    return rule;
}

AccessGrant grant(OriginRule origin, std::initializer_list<const char*> windows,
                  std::initializer_list<const char*> webviews = {}) {
    return {std::move(origin), globs(windows), globs(webviews), std::nullopt};
}

PageOrigin local_page() { return {PageOrigin::Kind::Local, std::nullopt}; }
PageOrigin page(const char* address) { return {PageOrigin::Kind::Remote, urlkit::Url::parse(address)}; }

constexpr std::string_view kFetch = "plugin:__chan|fetch";

CommandAuthority fixture() {
    CommandAuthority authority;
    authority.has_own_manifest = true;
    authority.allow_table["own"] = {grant(OriginRule::local(), {"main"}), grant(remote("https://a.test"), {"w-*"}),
                                    grant(remote("https://*.test"), {"w-*", "main"})};
    authority.allow_table["plugin:g|c"] = {grant(remote("https://a.test"), {"nobody"}, {"view-*"})};
    authority.allow_table["blocked"] = {grant(remote("https://a.test"), {"main"})};
    authority.deny_table["blocked"] = {grant(remote("https://*.test"), {"someone-else"})};
    return authority;
}

AccessDecision check(const CommandAuthority& authority, std::string_view command, const PageOrigin& origin,
                     std::string_view window, std::string_view webview = "") {
    return check_access(authority, {command, origin, window, webview.empty() ? window : webview}, kFetch);
}

TEST(AccessCheck, AllowsWithTheMatchingGrantsInOrder) {
    const auto decision = check(fixture(), "own", page("https://a.test/x?y#z"), "w-1");
    ASSERT_TRUE(decision.allowed);
    ASSERT_EQ(decision.grants.size(), 2u);
    EXPECT_EQ(decision.grants[0].origin.source, "https://a.test");
    EXPECT_EQ(decision.grants[1].origin.source, "https://*.test");
}

TEST(AccessCheck, LocalRulesCoverOnlyLocalPages) {
    const CommandAuthority authority = fixture();
    EXPECT_EQ(check(authority, "own", local_page(), "main").grants.size(), 1u);
    EXPECT_FALSE(check(authority, "own", local_page(), "w-1").allowed);
    // A remote page never matches a Local rule, and an address that does not parse matches nothing.
    EXPECT_FALSE(check(authority, "own", page("https://test/"), "main").allowed);
    EXPECT_FALSE(check(authority, "own", {PageOrigin::Kind::Remote, std::nullopt}, "main").allowed);
}

TEST(AccessCheck, RefusesWithTheCommandName) {
    const CommandAuthority authority = fixture();
    EXPECT_EQ(check(authority, "missing", local_page(), "main").refusal, "Command missing not allowed by ACL");
    EXPECT_EQ(check(authority, "own", page("http://a.test/"), "w-1").refusal, "Command own not allowed by ACL");
    EXPECT_EQ(check(authority, "own", page("https://a.test:444/"), "w-1").refusal, "Command own not allowed by ACL");
}

TEST(AccessCheck, WebviewGlobsCoverWhereWindowGlobsDoNot) {
    const CommandAuthority authority = fixture();
    EXPECT_TRUE(check(authority, "plugin:g|c", page("https://a.test/"), "other", "view-1").allowed);
    EXPECT_FALSE(check(authority, "plugin:g|c", page("https://a.test/"), "other", "other").allowed);
    EXPECT_TRUE(check(authority, "plugin:g|c", page("https://a.test/"), "nobody", "other").allowed);
}

TEST(AccessCheck, DenyTableWinsByOriginAlone) {
    const CommandAuthority authority = fixture();
    EXPECT_EQ(check(authority, "blocked", page("https://a.test/"), "main").refusal,
              "Command blocked not allowed by ACL");
    CommandAuthority without_deny = authority;
    without_deny.deny_table.clear();
    EXPECT_TRUE(check(without_deny, "blocked", page("https://a.test/"), "main").allowed);
}

TEST(AccessCheck, ChannelFetchIsNeverRefused) {
    CommandAuthority authority = fixture();
    authority.deny_table[std::string(kFetch)] = {grant(OriginRule::local(), {"*"})};
    for (const PageOrigin& origin : {local_page(), page("https://foreign.example/"), PageOrigin{PageOrigin::Kind::Remote, {}}}) {
        EXPECT_TRUE(check(authority, kFetch, origin, "any").allowed);
    }
    EXPECT_FALSE(check(authority, "plugin:__chan|fetch2", local_page(), "main").allowed);
}

TEST(AccessCheck, TableIsSkippedOnlyForOwnLocalCommandsWithoutOwnManifest) {
    CommandAuthority authority = fixture();
    authority.has_own_manifest = false;
    EXPECT_TRUE(check(authority, "unlisted", local_page(), "anyone").allowed);
    EXPECT_FALSE(check(authority, "plugin:x|y", local_page(), "anyone").allowed);
    EXPECT_FALSE(check(authority, "unlisted", page("https://a.test/"), "main").allowed);
    authority.has_own_manifest = true;
    EXPECT_FALSE(check(authority, "unlisted", local_page(), "anyone").allowed);
}

TEST(GrantLookups, FindAndStepThroughGrants) {
    const CommandAuthority authority = fixture();
    EXPECT_EQ(find_command_grants(authority.allow_table, "nope"), nullptr);
    const auto* grants = find_command_grants(authority.allow_table, "own");
    ASSERT_NE(grants, nullptr);
    const PageOrigin origin = page("https://b.test/");
    EXPECT_EQ(next_matching_grant(*grants, 0, origin, "main", "main"), 2u);
    EXPECT_EQ(next_matching_grant(*grants, 3, origin, "main", "main"), 3u);
    EXPECT_TRUE(label_glob_matches(*urlkit::LabelGlob::parse("movek-battle-*"), "movek-battle-"));
    EXPECT_FALSE(label_glob_matches(*urlkit::LabelGlob::parse("movek-battle-*"), "movek-battle"));
    EXPECT_TRUE(origin_pattern_matches(*remote("https://*.test").pattern, *urlkit::Url::parse("https://x.y.test/")));
    EXPECT_FALSE(origin_pattern_matches(*remote("https://*.test").pattern, *urlkit::Url::parse("https://test/")));
}

}  // namespace
}  // namespace webview::acl
