// The manifest's settings, identity and page API scripts.
#include <gtest/gtest.h>

#include "manifest/application_manifest.h"
#include "manifest_fixture.h"
#include "webview/page_api.h"

namespace {

using shell::manifest::testing_support::manifest;

TEST(Identity, NamesTheProduct) {
    const auto& identity = manifest().identity;
    EXPECT_EQ(identity.name, "Movek-kavels");
    EXPECT_EQ(identity.version.major, 1u);
    EXPECT_EQ(identity.version.minor, 0u);
    EXPECT_EQ(identity.version.patch, 0u);
    EXPECT_TRUE(identity.version.pre_release.empty());
    EXPECT_TRUE(identity.version.build_metadata.empty());
    EXPECT_EQ(identity.authors, "Movek");
    EXPECT_EQ(identity.description, "Movek desktop standalone \xe2\x80\x94 kavels");
    // Size counts bytes, not characters: the text has 33 characters, and the dash takes three
    // bytes in UTF-8, which gives 35. A dash stored in another encoding would change the number.
    EXPECT_EQ(identity.description.size(), 35u);
    EXPECT_EQ(identity.code_name, "movek_kavels");
}

TEST(Settings, CarryTheApplicationValues) {
    const auto& settings = manifest().settings;
    // Compared with the identity rather than a literal, so the two names cannot drift apart.
    EXPECT_EQ(settings.product_name, manifest().identity.name);
    EXPECT_EQ(settings.version, "1.0.0");
    EXPECT_EQ(settings.identifier, "io.movek.desktop.kavels");
    EXPECT_EQ(settings.frontend_folder, "../dist-stub");
    EXPECT_EQ(settings.bundle_icons,
              (std::vector<std::string>{"desktop-icons/32x32.png", "desktop-icons/128x128.png",
                                        "desktop-icons/128x128@2x.png", "desktop-icons/icon.png",
                                        "desktop-icons/icon.ico"}));
    EXPECT_TRUE(settings.global_page_api);
    // An unset optional, which is not the same as one holding an empty text; the policy and the
    // response headers below are checked in the same way.
    EXPECT_FALSE(settings.gtk_application_id);
    EXPECT_TRUE(settings.windows.empty());
    EXPECT_TRUE(settings.capabilities.empty());
    EXPECT_FALSE(settings.content_security_policy);
    EXPECT_FALSE(settings.response_headers);
    EXPECT_TRUE(settings.plugin_settings.empty());
}

TEST(Settings, CarryThePackagingValues) {
    const auto& packaging = manifest().settings.packaging;
    EXPECT_EQ(packaging.rpm_release, "1");
    EXPECT_EQ(packaging.macos_minimum_system_version, "10.13");
    EXPECT_EQ(packaging.ios_minimum_system_version, "14.0");
    EXPECT_EQ(packaging.dmg_window.width, 660u);
    EXPECT_EQ(packaging.dmg_window.height, 400u);
    // The two positions share their height and lie evenly about the middle of the window: 180 +
    // 480 = 660, the window's width. A change of width needs new positions to keep that balance.
    EXPECT_EQ(packaging.dmg_window.app_position, (std::pair<std::uint32_t, std::uint32_t>{180, 170}));
    EXPECT_EQ(packaging.dmg_window.applications_folder_position,
              (std::pair<std::uint32_t, std::uint32_t>{480, 170}));
    EXPECT_EQ(packaging.android_min_sdk, 24u);
}

TEST(Manifest, HasNoApplicationIconButAWindowIconAndPages) {
    EXPECT_FALSE(manifest().app_icon);
    EXPECT_TRUE(manifest().window_icon);
    // A null pointer ends the test here; other tests of this program dereference pages without
    // asking.
    ASSERT_NE(manifest().pages, nullptr);
    EXPECT_TRUE(manifest().authority.has_own_manifest);
}

TEST(Manifest, ListsTheLayersPageApiScript) {
    ASSERT_TRUE(manifest().page_api_scripts);
    ASSERT_EQ(manifest().page_api_scripts->size(), 1u);
    // Equal addresses show that the manifest refers to the layer's own script text and holds no
    // second copy.
    EXPECT_EQ(manifest().page_api_scripts->front().data(), webview::page_api_script().data());
}

// EXPECT_DEATH runs the call in a child process and matches what it writes to standard error. The
// closing .+ asks for some reason after the colon, so an abort with an empty reason fails. The
// DeathTest suffix makes GoogleTest run this suite before the others.
TEST(ManifestDeathTest, AVersionThatDoesNotParseAbortsWithTheReason) {
    EXPECT_DEATH(shell::manifest::parse_builtin_version("1.0"), "invalid built-in version \"1.0\": .+");
}

// The path that does not abort. The numeric identifier 1 stays a text in the list.
TEST(Manifest, BuiltinVersionParses) {
    EXPECT_EQ(shell::manifest::parse_builtin_version("4.5.6-rc.1").pre_release,
              (std::vector<std::string>{"rc", "1"}));
}

}  // namespace
