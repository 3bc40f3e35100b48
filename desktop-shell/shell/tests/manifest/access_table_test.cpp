// The resolved access table: its commands, their grants and what they match.
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <vector>

#include "manifest/access_table.h"
#include "manifest/permission_resolver.h"
#include "manifest_fixture.h"
#include "movek/build_config.h"

namespace {

using webview::acl::AccessGrant;
using webview::acl::OriginRule;
using Strings = std::vector<std::string>;

// Shorthand for the authority in the shared test manifest. The result is a reference, so pointers
// taken from it stay comparable within a test.
const webview::acl::CommandAuthority& authority() {
    return shell::manifest::testing_support::manifest().authority;
}

// Spells built-in commands the way the table keys them: group "window" and command "title" give
// "plugin:window|title".
Strings prefixed(const std::string& group, const Strings& commands) {
    Strings names;
    for (const auto& command : commands) names.push_back("plugin:" + group + "|" + command);
    return names;
}

// The commands that the capability resolves to, typed out group by group.
std::set<std::string> expected_commands() {
    // The shell's own commands carry no prefix. There are 20 of them, and the groups below add 92,
    // which makes the 112 entries counted in the size check.
    std::set<std::string> names = {
        "zolf_devtools", "zolf_private_window", "zolf_set_options", "movek_app_ready", "movek_gate_open",
        "movek_gate_show", "movek_open_app_window", "movek_open_window", "movek_signin_forget",
        "movek_signin_forget_here", "movek_signin_mint", "movek_signin_share", "movek_signin_state",
        "movek_update_begin", "movek_update_chunk", "movek_update_install", "movek_window_ctl", "tts_available",
        "tts_speak", "tts_stop"};
    const std::vector<std::pair<std::string, Strings>> groups = {
        {"app",
         {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
          "version", "layer_version"}},
        {"event", {"emit", "emit_to", "listen", "unlisten"}},
        {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"menu",
         {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
          "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
          "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
          "set_text", "text"}},
        {"path",
         {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
        {"resources", {"close"}},
        {"tray",
         {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
          "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
          "set_visible"}},
        {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
        {"window",
         {"activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
          "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
          "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
          "is_minimizable", "is_minimized", "is_resizable", "is_visible", "monitor_from_point", "outer_position",
          "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "theme", "title"}},
    };
    // The prefix keeps equal names apart: "new" occurs in image, menu and tray, and yields three
    // separate entries.
    for (const auto& [group, commands] : groups)
        for (auto& name : prefixed(group, commands)) names.insert(name);
    return names;
}

std::string https(std::string_view host_and_rest) { return "https://" + std::string(host_and_rest); }

// Comparing whole sets catches a command that was added by accident as well as one that was lost.
// A change to the granted commands therefore needs both the typed list and the number 112 updated.
TEST(AccessTable, HoldsExactlyTheGrantedCommands) {
    std::set<std::string> names;
    for (const auto& [name, grants] : authority().allow_table) names.insert(name);
    EXPECT_EQ(names, expected_commands());
    EXPECT_EQ(authority().allow_table.size(), 112u);
}

// Access rests on the allow table alone here: no command is denied and no scope narrows a grant,
// which agrees with the unset scope_id checked on each grant below.
TEST(AccessTable, DenyAndScopeTablesAreEmpty) {
    EXPECT_TRUE(authority().deny_table.empty());
    EXPECT_TRUE(authority().scope_table.command_scopes.empty());
    EXPECT_TRUE(authority().scope_table.global_scopes.empty());
    EXPECT_TRUE(authority().scope_table.command_cache.empty());
    EXPECT_TRUE(authority().scope_table.global_cache.empty());
    EXPECT_TRUE(authority().has_own_manifest);
}

// Position carries meaning: 0 is local content, 1 the platform host, 2 the sibling host and 3 the
// subdomains of the registered domain. OriginPatterns picks its grants by these indexes, so a
// reordering breaks that test as well.
TEST(AccessTable, EveryCommandHasTheFourGrantsInOrder) {
    using movek::config::kPlatformHost, movek::config::kSiblingHost, movek::config::kRegisteredDomain;
    const Strings origins = {https(kPlatformHost), https(kSiblingHost), "https://*." + std::string(kRegisteredDomain)};
    for (const auto& [name, grants] : authority().allow_table) {
        SCOPED_TRACE(name);
        // Must be an ASSERT, since the lines below index up to grants[3].
        ASSERT_EQ(grants.size(), 4u);
        EXPECT_EQ(grants[0].origin.kind, OriginRule::Kind::Local);
        // A local grant has no pattern at all, so code that walks the grants has to check for null
        // before it tests an address.
        EXPECT_EQ(grants[0].origin.pattern, nullptr);
        for (std::size_t i = 0; i < 4; ++i) {
            const AccessGrant& grant = grants[i];
            if (i > 0) {
                EXPECT_EQ(grant.origin.kind, OriginRule::Kind::Remote);
                // The local grant takes index 0 and has no entry in origins, hence the shift by
                // one: grants[1] is compared with origins[0].
                EXPECT_EQ(grant.origin.source, origins[i - 1]);
                EXPECT_NE(grant.origin.pattern, nullptr);
            }
            // Globs are compared by their source text and in order, so a reordered list fails even
            // if it would cover the same windows.
            Strings globs;
            for (const auto& glob : grant.window_globs) globs.push_back(glob.source());
            EXPECT_EQ(globs, (Strings{"main", "movek-battle-*", "private-*"}));
            EXPECT_TRUE(grant.webview_globs.empty());
            EXPECT_FALSE(grant.scope_id);
        }
    }
}

// Counts distinct objects by collecting their addresses. The loops must bind by reference, because
// copies would yield addresses of temporaries instead of those in the table.
TEST(AccessTable, EachOriginIsCompiledOnceAndEveryGrantOwnsItsGlobs) {
    std::set<const urlkit::UrlPattern*> patterns;
    std::set<const urlkit::LabelGlob*> globs;
    for (const auto& [name, grants] : authority().allow_table) {
        for (const auto& grant : grants) {
            if (grant.origin.pattern) patterns.insert(grant.origin.pattern.get());
            for (const auto& glob : grant.window_globs) globs.insert(&glob);
        }
    }
    // 112 commands with three remote grants each make 336 grants, yet they point to just three
    // compiled patterns.
    EXPECT_EQ(patterns.size(), 3u);           // one per remote origin text
    // Globs are held by value in each grant: 112 commands, 4 grants and 3 globs give 1344 separate
    // objects.
    EXPECT_EQ(globs.size(), 112u * 4 * 3);    // no glob is shared
}

// The address is a std::string and not a literal because the rows are assembled from the
// configured hosts.
struct OriginCase {
    std::string address;
    bool platform, sibling, subdomains;  // grants 2, 3 and 4
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.address; }

// Builds the rows from the build configuration, so they follow a change of hosts. The expected
// flags for the two hosts are derived as well, not typed in.
std::vector<OriginCase> origin_cases() {
    using movek::config::kPlatformHost, movek::config::kSiblingHost, movek::config::kRegisteredDomain;
    const std::string domain(kRegisteredDomain);
    // The leading dot makes this a test for a real subdomain: "evil" followed by the domain ends
    // with the domain's text but not with a dot and the domain.
    const auto under_domain = [&](std::string_view host) { return std::string(host).ends_with("." + domain); };
    // A configured host that lies under the registered domain also matches the wildcard grant.
    // With the domain b.c, the host a.b.c would set this flag, while b.c itself would not.
    const bool platform_sub = under_domain(kPlatformHost), sibling_sub = under_domain(kSiblingHost);
    // Path, query and fragment do not affect a match. Port 443 is the https default and so equals
    // no port, while 8443 is refused. The wildcard accepts several levels, such as deep.a.b, but
    // not the bare domain.
    return {
        {https(kPlatformHost) + "/x", true, false, platform_sub},
        {https(kPlatformHost) + "/app/kavels?standalone=1&sv=1.0.0.19#top", true, false, platform_sub},
        {https(kPlatformHost), true, false, platform_sub},
        {https(kPlatformHost) + ":443/", true, false, platform_sub},
        {https(kSiblingHost) + "/?q=1#f", false, true, sibling_sub},
        {https(domain) + "/", false, false, false},
        {https("a.b." + domain) + "/", false, false, true},
        {https("deep.a.b." + domain) + "/p?q", false, false, true},
        {"http://" + std::string(kPlatformHost) + "/", false, false, false},
        {https(kPlatformHost) + ":8443/", false, false, false},
        {https("a." + domain) + ":8443/", false, false, false},
        {https("evil" + domain) + "/", false, false, false},
        {https(std::string(kPlatformHost) + ".example.com") + "/", false, false, false},
        {"wss://" + std::string(kPlatformHost) + "/", false, false, false},
    };
}

class OriginPatterns : public testing::TestWithParam<OriginCase> {};

// One command is enough, because the grants of the others are checked to have the same origins in
// the same order. Each pattern is tested separately, so a failure names the origin that went
// wrong.
TEST_P(OriginPatterns, MatchAsTheirHostsSay) {
    const OriginCase& c = GetParam();
    const auto& grants = authority().allow_table.at("movek_window_ctl");
    EXPECT_EQ(grants[1].origin.pattern->test(c.address), c.platform) << "platform origin";
    EXPECT_EQ(grants[2].origin.pattern->test(c.address), c.sibling) << "sibling origin";
    EXPECT_EQ(grants[3].origin.pattern->test(c.address), c.subdomains) << "subdomains";
}

INSTANTIATE_TEST_SUITE_P(Addresses, OriginPatterns, testing::ValuesIn(origin_cases()));

struct LabelCase {
    const char* label;
    bool covered;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const LabelCase& c, std::ostream* os) { *os << (*c.label ? c.label : "(empty)"); }

class WindowGlobs : public testing::TestWithParam<LabelCase> {};

// Uses the globs of the first grant, as the four grants of a command carry the same list. A label
// is covered as soon as one glob matches it.
TEST_P(WindowGlobs, CoverTheShellsWindows) {
    const auto& globs = authority().allow_table.at("plugin:window|title")[0].window_globs;
    bool covered = false;
    for (const auto& glob : globs) covered = covered || glob.matches(GetParam().label);
    EXPECT_EQ(covered, GetParam().covered) << GetParam().label;
}

// The star may match nothing, so "movek-battle-" is covered, but the hyphen before it is required
// and "movek-battle" is not. Globs span the whole label, which rules out "main2" and "xmain", and
// case counts.
INSTANTIATE_TEST_SUITE_P(
    Labels, WindowGlobs,
    testing::Values(LabelCase{"main", true}, LabelCase{"Main", false}, LabelCase{"movek-battle-", true},
                    LabelCase{"movek-battle-42", true}, LabelCase{"movek-battlex", false},
                    LabelCase{"movek-battle", false}, LabelCase{"private-", true}, LabelCase{"private-x", true},
                    LabelCase{"private", false}, LabelCase{"movek-game", false}, LabelCase{"", false},
                    LabelCase{"main2", false}, LabelCase{"xmain", false}, LabelCase{"Private-x", false}));

// The first insertion has nothing to return. The second hands back the old list of one grant and
// leaves two in the table, not three: lists are replaced, never merged.
TEST(InsertCommandGrants, ReplacesAndReturnsTheEarlierGrants) {
    webview::acl::GrantTable table;
    EXPECT_FALSE(shell::manifest::insert_command_grants(table, "c", {AccessGrant{}}));
    const auto previous = shell::manifest::insert_command_grants(table, "c", {AccessGrant{}, AccessGrant{}});
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->size(), 1u);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("c").size(), 2u);
}

// The source text is what the grant test compares, while the compiled form does the matching. A
// pattern without a path accepts any path, query and fragment, and "*." demands at least one label
// before example.org.
TEST(ParseOriginPattern, KeepsTheSourceBesideTheCompiledPattern) {
    const auto rule = shell::manifest::parse_origin_pattern("https://*.example.org");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->kind, OriginRule::Kind::Remote);
    EXPECT_EQ(rule->source, "https://*.example.org");
    ASSERT_TRUE(rule->pattern);
    EXPECT_TRUE(rule->pattern->test("https://a.example.org/any/path?q#h"));
    EXPECT_FALSE(rule->pattern->test("https://example.org/"));
}

// Commands of the __app-acl__ catalog keep their bare name, while a "core:" catalog turns into a
// "plugin:" prefix.
TEST(ResolvePermissions, AddressesBuiltinCommandsThroughTheirGroup) {
    EXPECT_EQ(shell::manifest::table_command_name("__app-acl__", "tts_stop"), "tts_stop");
    EXPECT_EQ(shell::manifest::table_command_name("core:window", "title"), "plugin:window|title");
    // Three forms of reference: a default set that expands to its four event commands, a name
    // without a catalog, which is looked up among the shell's own permissions, and a single
    // built-in permission. Denials are gathered in a set of their own.
    const Strings references = {"core:event:default", "deny-tts-stop", "core:app:allow-layer-version"};
    const auto resolved = shell::manifest::resolve_permissions(authority().catalogs, references);
    EXPECT_EQ(resolved.allowed, (std::set<std::string>{"plugin:app|layer_version", "plugin:event|emit",
                                                       "plugin:event|emit_to", "plugin:event|listen",
                                                       "plugin:event|unlisten"}));
    EXPECT_EQ(resolved.denied, (std::set<std::string>{"tts_stop"}));
}

// The statement runs in a child process, and the expected text is a regular expression matched
// against its standard error. A mistyped reference must stop the program with the name in the
// message instead of being skipped.
TEST(AccessTableDeathTest, UnknownPermissionAborts) {
    const Strings references = {"core:window:allow-fly"};
    EXPECT_DEATH(shell::manifest::resolve_permissions(authority().catalogs, references),
                 "unknown built-in permission \"core:window:allow-fly\"");
}

TEST(AccessTableDeathTest, InvalidPatternAborts) {
    shell::manifest::Capability capability;
    capability.remote_origins = {"https://(unclosed"};
    EXPECT_DEATH(shell::manifest::compile_grants(capability), "invalid built-in access pattern");
}

TEST(AccessTableDeathTest, InvalidGlobAborts) {
    shell::manifest::Capability capability;
    // "main" is a valid glob, so the abort has to come from the unclosed bracket in the second
    // entry.
    capability.window_globs = {"main", "[unclosed"};
    EXPECT_DEATH(shell::manifest::compile_grants(capability), "invalid built-in access pattern");
}

}  // namespace
