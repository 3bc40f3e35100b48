// The permission catalogs: content, key order and member order.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "manifest/permission_catalogs.h"
#include "manifest_fixture.h"

namespace {

using shell::manifest::CatalogMap;
using Strings = std::vector<std::string>;

// The same shared manifest that the access table tests read; nothing here modifies it.
const CatalogMap& catalogs() { return shell::manifest::testing_support::manifest().authority.catalogs; }

// Uses at(), so a mistyped key throws and fails the test instead of quietly creating an empty
// catalog.
const webview::acl::PermissionCatalog& catalog(const std::string& key) { return catalogs().at(key); }

// Returns the keys in the map's own iteration order without sorting them, since the order tests
// below check exactly that.
Strings permission_keys(const std::string& key) {
    Strings keys;
    for (const auto& [identifier, def] : catalog(key).permissions) keys.push_back(identifier);
    return keys;
}

// Gives keys.size() when the key is missing. Callers use this either as a guard before comparing
// positions or as proof that a name is absent.
std::size_t index_of(const Strings& keys, const std::string& key) {
    return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

// Keys follow byte order: "_" sorts before "c", and "core" comes before the longer "core:app" that
// starts with it.
TEST(Catalogs, IterateInKeyOrder) {
    Strings keys;
    for (const auto& [key, value] : catalogs()) keys.push_back(key);
    EXPECT_EQ(keys, (Strings{"__app-acl__", "core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                             "core:resources", "core:tray", "core:webview", "core:window"}));
}

struct CountCase {
    const char* key;
    std::size_t permissions;
    // An absent value and zero differ: nullopt demands that the catalog has no default set at all,
    // while 0 would demand an empty one.
    std::optional<std::size_t> default_members;  // nullopt: no default set
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const CountCase& c, std::ostream* os) { *os << c.key; }

class CatalogCounts : public testing::TestWithParam<CountCase> {};

TEST_P(CatalogCounts, MatchTheTable) {
    const CountCase& c = GetParam();
    const auto& cat = catalog(c.key);
    EXPECT_EQ(cat.permissions.size(), c.permissions);
    // Stops on a mismatch, so that inside the branch below both optionals are known to hold a
    // value.
    ASSERT_EQ(cat.default_set.has_value(), c.default_members.has_value());
    if (cat.default_set) {
        EXPECT_EQ(cat.default_set->members.size(), *c.default_members);
        EXPECT_EQ(cat.default_set->identifier, "default");
        EXPECT_EQ(cat.default_set->description, "");
    }
    EXPECT_TRUE(cat.bundles.empty());
    EXPECT_FALSE(cat.scope_schema);
}

// Permissions come in pairs, one allow and one deny for each command, so 156 for core:window means
// 78 commands, of which its default set names 28. The row for "core" has no permissions, just nine
// references to other sets.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogCounts,
    testing::Values(CountCase{"__app-acl__", 40, std::nullopt}, CountCase{"core", 0, 9}, CountCase{"core:app", 30, 8},
                    CountCase{"core:event", 8, 4}, CountCase{"core:image", 10, 5}, CountCase{"core:menu", 44, 22},
                    CountCase{"core:path", 16, 8}, CountCase{"core:resources", 2, 1},
                    CountCase{"core:tray", 24, 12}, CountCase{"core:webview", 36, 4},
                    CountCase{"core:window", 156, 28}));

// Equals the sum of the permission column above, 40 + 30 + 8 + 10 + 44 + 16 + 2 + 24 + 36 + 156; a
// new command raises it by two.
TEST(Catalogs, HoldThreeHundredSixtySixPermissions) {
    std::size_t total = 0;
    for (const auto& [key, cat] : catalogs()) total += cat.permissions.size();
    EXPECT_EQ(total, 366u);
}

// Every permission names one command, in the list its prefix says, under the
// identifier the naming rule gives, and carries none of the optional fields.
TEST(Catalogs, EveryPermissionFollowsTheNamingRule) {
    for (const auto& [key, cat] : catalogs()) {
        for (const auto& [identifier, def] : cat.permissions) {
            SCOPED_TRACE(key + " " + identifier);
            EXPECT_EQ(def.identifier, identifier);
            // The prefix decides which list must hold the command and which must be empty, so a
            // deny entry that also allowed something would fail.
            const bool allows = identifier.starts_with("allow-");
            ASSERT_TRUE(allows || identifier.starts_with("deny-"));
            const auto& named = allows ? def.allowed_commands : def.denied_commands;
            const auto& other = allows ? def.denied_commands : def.allowed_commands;
            // An ASSERT, because named[0] is read just below.
            ASSERT_EQ(named.size(), 1u);
            EXPECT_TRUE(other.empty());
            // Goes backwards from the stored command to the identifier, which catches an entry
            // whose key and command have drifted apart.
            EXPECT_EQ(allows ? shell::manifest::allow_identifier(named[0]) : shell::manifest::deny_identifier(named[0]),
                      identifier);
            // Commands are written with underscores and identifiers with hyphens. As no command
            // contains a hyphen, two different commands cannot end up with the same identifier.
            EXPECT_EQ(named[0].find('-'), std::string::npos);
            EXPECT_FALSE(def.description);
            EXPECT_FALSE(def.allowed_scopes);
            EXPECT_FALSE(def.denied_scopes);
            EXPECT_FALSE(def.platforms);
            EXPECT_FALSE(def.version);
        }
    }
}

// "allow-" sorts before "deny-", so the first half of the keys are the allows. Both halves sort by
// the same command part, which puts the partner of key i at allows + i: in core:resources,
// allow-close is 0 and deny-close is 1.
TEST(Catalogs, EveryCommandHasBothPermissionsAndAllowsComeFirst) {
    for (const auto& [key, cat] : catalogs()) {
        SCOPED_TRACE(key);
        const Strings keys = permission_keys(key);
        const std::size_t allows = static_cast<std::size_t>(
            std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("allow-"); }));
        EXPECT_EQ(allows * 2, keys.size());
        for (std::size_t i = 0; i < allows; ++i) {
            EXPECT_TRUE(keys[i].starts_with("allow-"));
            // Dropping the six characters of "allow-" leaves the command part, to which the other
            // prefix is added.
            EXPECT_EQ("deny-" + keys[i].substr(6), keys[allows + i]);
        }
    }
}

// The members are compared in stored order, which is not key order: path comes first here,
// although app leads the catalog map.
TEST(Catalogs, UmbrellaBundlesTheNineDefaultSets) {
    const auto& core = catalog("core");
    EXPECT_TRUE(core.permissions.empty());
    ASSERT_TRUE(core.default_set);
    EXPECT_EQ(core.default_set->members,
              (Strings{"core:path:default", "core:event:default", "core:window:default", "core:webview:default",
                       "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
                       "core:tray:default"}));
    for (const auto& member : core.default_set->members) {
        // Cutting at the last colon turns "core:path:default" into the catalog key "core:path",
        // and the lookup then confirms that the reference leads to an existing default set.
        const std::string key = member.substr(0, member.rfind(':'));
        EXPECT_TRUE(catalog(key).default_set) << member;
    }
}

TEST(Catalogs, OwnCatalogHasNoDefaultSet) { EXPECT_FALSE(catalog("__app-acl__").default_set); }

// Spells out a few entries by hand, so that a mistake shared by the naming functions and the
// catalogs would still show.
TEST(Catalogs, DenyAndAllowOfTtsStop) {
    const auto& permissions = catalog("__app-acl__").permissions;
    const auto& deny = permissions.at("deny-tts-stop");
    EXPECT_TRUE(deny.allowed_commands.empty());
    EXPECT_EQ(deny.denied_commands, Strings{"tts_stop"});
    const auto& allow = permissions.at("allow-tts-stop");
    EXPECT_EQ(allow.allowed_commands, Strings{"tts_stop"});
    EXPECT_TRUE(allow.denied_commands.empty());
    EXPECT_EQ(permissions.at("allow-movek-window-ctl").allowed_commands, Strings{"movek_window_ctl"});
}

struct OrderCase {
    const char* catalog;
    const char* before;
    const char* after;
};

// Names the case in test listings, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.catalog << " " << c.before << " < " << c.after; }

class PermissionOrder : public testing::TestWithParam<OrderCase> {};

// Requires the two names to be direct neighbours, not merely in the right order.
TEST_P(PermissionOrder, FollowsByteOrder) {
    const Strings keys = permission_keys(GetParam().catalog);
    const auto before = index_of(keys, GetParam().before), after = index_of(keys, GetParam().after);
    // Both names must exist before their positions are compared. If the second were missing and
    // the first stood last, index_of would return size - 1 and size, and the neighbour check would
    // pass.
    ASSERT_LT(before, keys.size());
    ASSERT_LT(after, keys.size());
    EXPECT_EQ(before + 1, after);
}

// The pairs are names where sorting is easy to get wrong, such as one that is the beginning of
// another: "allow-remove" is shorter and therefore comes before "allow-remove-at".
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PermissionOrder,
    testing::Values(OrderCase{"core:menu", "allow-remove", "allow-remove-at"},
                    OrderCase{"core:menu", "allow-set-as-help-menu-for-nsapp", "allow-set-as-window-menu"},
                    OrderCase{"core:tray", "allow-set-icon", "allow-set-icon-as-template"},
                    OrderCase{"core:tray", "allow-set-icon-as-template", "allow-set-icon-with-as-template"},
                    OrderCase{"core:app", "allow-identifier", "allow-layer-version"},
                    OrderCase{"core:app", "allow-layer-version", "allow-name"},
                    OrderCase{"__app-acl__", "allow-movek-signin-forget", "allow-movek-signin-forget-here"}));

// Unlike the permission map, a default set keeps the order in which its members were listed. In
// core:webview the devtools toggle comes last, whereas sorting would place it second.
TEST(Catalogs, DefaultSetsKeepStoredOrder) {
    EXPECT_EQ(catalog("core:webview").default_set->members,
              (Strings{"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
                       "allow-internal-toggle-devtools"}));
    EXPECT_EQ(catalog("core:app").default_set->members,
              (Strings{"allow-version", "allow-name", "allow-layer-version", "allow-identifier", "allow-bundle-type",
                       "allow-register-listener", "allow-remove-listener", "allow-supports-multiple-windows"}));
    EXPECT_EQ(catalog("core:event").default_set->members,
              (Strings{"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"}));
    // For the path set just the two ends are checked, which is enough to tell it from a sorted
    // list, where allow-basename would lead.
    const auto& path = catalog("core:path").default_set->members;
    EXPECT_EQ(path.front(), "allow-resolve-directory");
    EXPECT_EQ(path.back(), "allow-is-absolute");
}

TEST(Catalogs, DefaultSetsNameAllowPermissionsOfTheirOwnCatalog) {
    for (const auto& [key, cat] : catalogs()) {
        // "core" is skipped because its members refer to the default sets of other catalogs, not
        // to permissions of its own.
        if (key == "core" || !cat.default_set) continue;
        for (const auto& member : cat.default_set->members) {
            EXPECT_TRUE(member.starts_with("allow-")) << key << " " << member;
            EXPECT_TRUE(cat.permissions.contains(member)) << key << " " << member;
        }
    }
}

// The first check shows that these permissions exist, so their absence from the default set is a
// real exclusion and not a misspelt name. A position equal to members.size() means not found.
TEST(Catalogs, WindowDefaultSetActsOnlyThroughTheMaximizeToggle) {
    const auto& window = catalog("core:window");
    const auto& members = window.default_set->members;
    for (const char* acting : {"allow-close", "allow-set-size", "allow-maximize"}) {
        EXPECT_TRUE(window.permissions.contains(acting)) << acting;
        EXPECT_EQ(index_of(members, acting), members.size()) << acting;
    }
    EXPECT_EQ(members.back(), "allow-internal-toggle-maximize");
}

// Both definitions share one identifier and differ in their commands, which shows which of them
// comes back and which stays. The result is {x, y} because the second replaces the first.
TEST(InsertPermission, ReplacesAndReturnsTheEarlierDefinition) {
    shell::manifest::PermissionMap permissions;
    webview::acl::PermissionDef first, second;
    first.identifier = second.identifier = "allow-x";
    first.allowed_commands = {"x"};
    second.allowed_commands = {"x", "y"};
    EXPECT_FALSE(shell::manifest::insert_permission(permissions, "allow-x", first));
    const auto previous = shell::manifest::insert_permission(permissions, "allow-x", second);
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->allowed_commands, Strings{"x"});
    ASSERT_EQ(permissions.size(), 1u);
    EXPECT_EQ(permissions.at("allow-x").allowed_commands, (Strings{"x", "y"}));
}

// The same replace rule one level up. The presence of a default set tells the two catalogs apart:
// the returned one has none, the stored one does.
TEST(InsertPermissionCatalog, ReplacesAndReturnsTheEarlierCatalog) {
    CatalogMap map;
    webview::acl::PermissionCatalog empty;
    webview::acl::PermissionCatalog with_default;
    with_default.default_set = webview::acl::PermissionBundle{"default", "", {"allow-x"}};
    EXPECT_FALSE(shell::manifest::insert_permission_catalog(map, "k", empty));
    const auto previous = shell::manifest::insert_permission_catalog(map, "k", with_default);
    ASSERT_TRUE(previous);
    EXPECT_FALSE(previous->default_set);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_TRUE(map.at("k").default_set);
}

// The prefix is added and underscores become hyphens; a name without underscores, such as close,
// just gains the prefix.
TEST(Identifiers, FollowTheNamingRule) {
    EXPECT_EQ(shell::manifest::allow_identifier("movek_window_ctl"), "allow-movek-window-ctl");
    EXPECT_EQ(shell::manifest::deny_identifier("set_size_constraints"), "deny-set-size-constraints");
    EXPECT_EQ(shell::manifest::allow_identifier("close"), "allow-close");
}

}  // namespace
