// The start-up record an application hands to the layer before any window
// opens: settings, identity, icon, its own pages, page API scripts and the
// command authority. The layer keeps it for the life of the process.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "webview/acl.h"

namespace webview {

class App;

// Semantic Versioning 2.0.0.
struct SemVer {
    std::uint64_t major = 0, minor = 0, patch = 0;
    std::vector<std::string> pre_release;
    std::vector<std::string> build_metadata;

    // nullopt when `text` is not a valid version; `error` gets the reason.
    static std::optional<SemVer> parse(std::string_view text, std::string* error = nullptr);
};

struct PackageIdentity {
    std::string name;
    SemVer version;
    std::string_view authors;
    std::string_view description;
    std::string_view code_name;
};

// RGBA, 8 bits a channel, rows top to bottom; the pixels stay where they lie.
struct WindowIcon {
    std::span<const std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The application's own pages, served on the layer's local-page scheme.
class PageProvider {
public:
    virtual ~PageProvider() = default;
    virtual void setup(App& app) = 0;
    // The page's bytes (decoded) when `path` is a page, else nullopt.
    virtual std::optional<std::vector<std::uint8_t>> get(std::string_view path) const = 0;
    // Every (path, stored bytes) pair.
    virtual std::vector<std::pair<std::string, std::span<const std::uint8_t>>> list() const = 0;
    // Content-security hashes for a page: the global ones, then the page's own.
    virtual std::vector<std::string> hashes(std::string_view path) const = 0;
};

// A window that the layer opens during set-up, before the setup hook.
struct WindowSettings {
    std::string label;
    std::string url;
    std::string title;
    double width = 800, height = 600;
};

struct PackagingSettings {
    std::string rpm_release;
    std::string macos_minimum_system_version;
    std::string ios_minimum_system_version;
    struct { std::uint32_t width = 0, height = 0; std::pair<std::uint32_t, std::uint32_t> app_position{},
             applications_folder_position{}; } dmg_window;
    std::uint32_t android_min_sdk = 0;
};

struct ShellSettings {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::string frontend_folder;
    std::vector<std::string> bundle_icons;
    bool global_page_api = false;
    bool gtk_application_id = false;  // off: GTK gets no application id
    std::vector<WindowSettings> windows;
    std::vector<std::string> capabilities;
    std::optional<std::string> content_security_policy;
    std::optional<std::map<std::string, std::string>> response_headers;
    std::map<std::string, nlohmann::json> plugin_settings;
    PackagingSettings packaging;
};

struct ApplicationManifest {
    ShellSettings settings;
    std::unique_ptr<PageProvider> pages;
    std::optional<WindowIcon> window_icon;
    std::optional<std::span<const std::uint8_t>> app_icon;
    PackageIdentity identity;
    acl::CommandAuthority authority;
    std::optional<std::vector<std::string_view>> page_api_scripts;
};

}  // namespace webview
