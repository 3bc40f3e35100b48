// Assembles the application manifest in a fixed order: settings, pages,
// identity, permission catalogs and access table, then the record itself.
#include "manifest/application_manifest.h"

#include <memory>
#include <string>
#include <utility>

#include "fatal.h"
#include "manifest/access_table.h"
#include "page_api_scripts.h"
#include "manifest/permission_catalogs.h"
#include "manifest/window_icon.h"

namespace shell::manifest {
namespace {

constexpr std::string_view kAuthors = "Movek";
constexpr std::string_view kDescription = "Movek desktop standalone \u2014 kavels";
constexpr std::string_view kCodeName = "movek_kavels";
constexpr std::string_view kFrontendFolder = "../dist-stub";
constexpr std::string_view kBundleIconFolder = "desktop-icons/";
constexpr std::string_view kBundleIcons[] = {"32x32.png", "128x128.png", "128x128@2x.png", "icon.png", "icon.ico"};

webview::PackagingSettings packaging() {
    webview::PackagingSettings packaging;
    packaging.rpm_release = "1";
    packaging.macos_minimum_system_version = "10.13";
    packaging.ios_minimum_system_version = "14.0";
    packaging.dmg_window.width = 660;
    packaging.dmg_window.height = 400;
    packaging.dmg_window.app_position = {180, 170};
    packaging.dmg_window.applications_folder_position = {480, 170};
    packaging.android_min_sdk = 24;
    return packaging;
}

webview::ShellSettings shell_settings() {
    webview::ShellSettings settings;
    settings.product_name = std::string(kProductName);
    settings.version = std::string(kVersionText);
    settings.identifier = std::string(kIdentifier);
    settings.frontend_folder = std::string(kFrontendFolder);
    for (std::string_view icon : kBundleIcons)
        settings.bundle_icons.push_back(std::string(kBundleIconFolder) + std::string(icon));
    settings.packaging = packaging();
    settings.global_page_api = true;
    settings.gtk_application_id = false;
    return settings;
}

webview::PackageIdentity package_identity() {
    webview::PackageIdentity identity;
    identity.name = std::string(kProductName);
    identity.version = parse_builtin_version(std::string(kVersionText));
    identity.authors = kAuthors;
    identity.description = kDescription;
    identity.code_name = kCodeName;
    return identity;
}

}  // namespace

webview::SemVer parse_builtin_version(std::string_view text) {
    std::string error;
    auto version = webview::SemVer::parse(text, &error);
    if (!version) fail_build("invalid built-in version \"" + std::string(text) + "\": " + error);
    return std::move(*version);
}

webview::ApplicationManifest build_application_manifest(EmbeddedPages pages) {
    webview::ShellSettings settings = shell_settings();
    auto boxed_pages = std::make_unique<EmbeddedPages>(std::move(pages));
    webview::PackageIdentity identity = package_identity();
    CatalogMap catalogs = build_permission_catalogs();
    const Capability capability = panel_pages_capability(catalogs);
    webview::acl::CommandAuthority authority = build_command_authority(std::move(catalogs), capability);

    webview::ApplicationManifest manifest;
    manifest.settings = std::move(settings);
    manifest.identity = std::move(identity);
    manifest.window_icon = window_icon();
    manifest.authority = std::move(authority);
    manifest.pages = std::move(boxed_pages);
    manifest.page_api_scripts = page_api_scripts();
    return manifest;
}

}  // namespace shell::manifest
