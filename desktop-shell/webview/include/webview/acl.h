// Command permissions: the catalogs that describe them and the resolved
// access table that the layer checks every page command against.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "urlkit/label_glob.h"
#include "urlkit/url.h"
#include "urlkit/url_pattern.h"

namespace webview::acl {

// The built-in app group's query of the layer's own version, addressed by
// pages as "plugin:app|layer_version" ("allow-layer-version" grants it).
inline constexpr std::string_view kLayerVersionCommand = "layer_version";

// A structured scope value (text, number, boolean, null, list or map).
using ScopeValue = nlohmann::json;

enum class TargetPlatform { Linux, MacOs, Windows, Android, Ios };

// One permission: allows or denies commands.
struct PermissionDef {
    std::string identifier;
    std::optional<std::string> description;
    std::vector<std::string> allowed_commands;
    std::vector<std::string> denied_commands;
    std::optional<std::vector<ScopeValue>> allowed_scopes;
    std::optional<std::vector<ScopeValue>> denied_scopes;
    std::optional<std::vector<TargetPlatform>> platforms;  // absent: every platform
    std::optional<std::uint64_t> version;
};

// A named set of permission references ("allow-title", "core:window:default").
struct PermissionBundle {
    std::string identifier;
    std::string description;
    std::vector<std::string> members;  // stored order
};

// The permissions of one command group. Maps are ordered by key bytes.
struct PermissionCatalog {
    std::optional<PermissionBundle> default_set;
    std::map<std::string, PermissionDef> permissions;
    std::map<std::string, PermissionBundle> bundles;
    std::optional<ScopeValue> scope_schema;
};

// Which page origins a grant covers.
struct OriginRule {
    enum class Kind { Local, Remote };
    Kind kind = Kind::Local;
    std::string source;                                // Remote: the pattern text
    std::shared_ptr<const urlkit::UrlPattern> pattern;  // Remote: compiled, shared by copies

    static OriginRule local() { return {}; }
};

struct AccessGrant {
    OriginRule origin;
    std::vector<urlkit::LabelGlob> window_globs;
    std::vector<urlkit::LabelGlob> webview_globs;
    std::optional<std::string> scope_id;
};

struct ScopeTable {
    std::map<std::string, std::vector<ScopeValue>> command_scopes;  // scope key -> values
    std::map<std::string, std::vector<ScopeValue>> global_scopes;   // catalog key -> values
    std::map<std::string, std::vector<ScopeValue>> command_cache;
    std::map<std::string, std::vector<ScopeValue>> global_cache;
};

using GrantTable = std::map<std::string, std::vector<AccessGrant>>;

// Everything the access check decides from. Command names are bare for the
// application's own commands and "plugin:<group>|<command>" for built-in ones.
struct CommandAuthority {
    std::map<std::string, PermissionCatalog> catalogs;
    GrantTable allow_table;
    GrantTable deny_table;
    ScopeTable scope_table;
    bool has_own_manifest = false;
};

// Where a page command came from.
struct PageOrigin {
    enum class Kind { Local, Remote };
    Kind kind = Kind::Local;
    std::optional<urlkit::Url> url;  // Remote: the page address
};

}  // namespace webview::acl
