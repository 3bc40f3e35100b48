// The access check with the application's real table: which window labels
// and page origins may call which command, and the refusal texts.
#include <gtest/gtest.h>

#include <ostream>

#include "manifest/access_table.h"
#include "manifest/permission_catalogs.h"
#include "webview/access_check.h"
#include "webview/page_api.h"

namespace shell {
namespace {

using webview::acl::CommandAuthority;

const CommandAuthority& authority() {
    static const CommandAuthority built = [] {
        auto catalogs = manifest::build_permission_catalogs();
        const auto capability = manifest::panel_pages_capability(catalogs);
        return manifest::build_command_authority(std::move(catalogs), capability);
    }();
    return built;
}

struct AccessCase {
    const char* command;
    const char* page;  // the page address as the layer sees it
    const char* window;
    bool allowed;
    std::size_t grants = 0;  // how many grants match when allowed
};

void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.command << " from " << c.page << " in " << c.window; }

webview::acl::AccessDecision decide(const AccessCase& c) {
    const webview::acl::LocalOrigins local{"app", "localhost", {"ipc", "app"}};
    const webview::acl::PageOrigin origin = webview::acl::classify_page_origin(c.page, local);
    return webview::acl::check_access(authority(), {c.command, origin, c.window, c.window},
                                      webview::kChannelFetchCommand);
}

class RealTable : public testing::TestWithParam<AccessCase> {};

TEST_P(RealTable, DecidesByCommandOriginAndLabel) {
    const AccessCase& c = GetParam();
    const auto decision = decide(c);
    EXPECT_EQ(decision.allowed, c.allowed) << c.command << " " << c.page << " " << c.window;
    if (c.allowed) {
        EXPECT_EQ(decision.grants.size(), c.grants) << c.command << " " << c.page << " " << c.window;
    } else {
        EXPECT_EQ(decision.refusal, "Command " + std::string(c.command) + " not allowed by ACL");
    }
}

constexpr const char* kPanel = "https://app.movek.ir/app/kavels?standalone=1&sv=1#top";

INSTANTIATE_TEST_SUITE_P(
    Cases, RealTable,
    testing::Values(
        // The platform host matches its own rule and the subdomain rule.
        AccessCase{"movek_window_ctl", kPanel, "main", true, 2},
        AccessCase{"movek_window_ctl", kPanel, "movek-game", false},
        AccessCase{"movek_window_ctl", kPanel, "movek-battle-", true, 2},
        AccessCase{"movek_window_ctl", kPanel, "movek-battle-x", true, 2},
        AccessCase{"movek_window_ctl", kPanel, "movek-battle", false},
        AccessCase{"movek_window_ctl", kPanel, "private-", true, 2},
        AccessCase{"movek_window_ctl", kPanel, "private-y z", true, 2},
        AccessCase{"movek_window_ctl", kPanel, "Main", false},
        AccessCase{"movek_window_ctl", kPanel, "main2", false},
        AccessCase{"movek_window_ctl", "http://app.movek.ir/", "main", false},
        AccessCase{"movek_window_ctl", "https://app.movek.ir:8443/", "main", false},
        AccessCase{"movek_window_ctl", "https://app.movek.ir:443/", "main", true, 2},
        AccessCase{"movek_window_ctl", "https://movek.ir/", "main", false},
        AccessCase{"movek_window_ctl", "https://zolf.movek.ir/x", "main", true, 2},
        AccessCase{"movek_window_ctl", "https://a.b.movek.ir/", "main", true, 1},
        AccessCase{"movek_window_ctl", "https://app.movek.ir.evil.example/", "main", false},
        AccessCase{"movek_window_ctl", "https://evilmovek.ir/", "main", false},
        AccessCase{"movek_window_ctl", "null", "main", false},
        AccessCase{"movek_window_ctl", "app://localhost", "main", true, 1},
        AccessCase{"movek_window_ctl", "ipc://localhost", "private-1", true, 1},
        AccessCase{"movek_window_ctl", "app://localhost", "movek-game", false},
        // Built-in queries and commands outside the default sets.
        AccessCase{"plugin:app|version", kPanel, "main", true, 2},
        AccessCase{"plugin:app|layer_version", kPanel, "main", true, 2},
        AccessCase{"plugin:window|title", "app://localhost/index.html", "main", true, 1},
        AccessCase{"plugin:window|set_size", kPanel, "main", false},
        AccessCase{"plugin:window|close", kPanel, "main", false},
        AccessCase{"plugin:webview|print", kPanel, "main", false},
        AccessCase{"plugin:app|app_hide", kPanel, "main", false},
        AccessCase{"plugin:tray|new", kPanel, "main", true, 2},
        AccessCase{"plugin:app|version", kPanel, "movek-game", false},
        // Granted names without a body pass the table.
        AccessCase{"zolf_devtools", kPanel, "main", true, 2},
        AccessCase{"movek_gate_open ", kPanel, "main", false},
        AccessCase{"Movek_gate_open", kPanel, "main", false},
        // The channel fetch is never refused.
        AccessCase{"plugin:__channel|fetch", "https://foreign.example/", "movek-game", true, 0},
        AccessCase{"plugin:__channel|fetch", "null", "", true, 0}));

TEST(RealTable, HoldsEveryCommandWithFourGrants) {
    EXPECT_EQ(authority().allow_table.size(), 112u);
    EXPECT_TRUE(authority().deny_table.empty());
    for (const auto& [name, grants] : authority().allow_table) EXPECT_EQ(grants.size(), 4u) << name;
}

TEST(RealTable, GivesTheMatchingGrantsInTableOrder) {
    const auto decision = decide({"movek_app_ready", "https://app.movek.ir/", "main", true});
    ASSERT_EQ(decision.grants.size(), 2u);
    EXPECT_EQ(decision.grants[0].origin.source, "https://app.movek.ir");
    EXPECT_EQ(decision.grants[1].origin.source, "https://*.movek.ir");
}

}  // namespace
}  // namespace shell
