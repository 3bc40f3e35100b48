// The permission catalogs: one for the application's own page commands, one
// for each built-in command group of the webview layer, and the umbrella
// catalog "core" that bundles the built-in default sets.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "webview/acl.h"

namespace shell::manifest {

using PermissionMap = std::map<std::string, webview::acl::PermissionDef>;
using CatalogMap = std::map<std::string, webview::acl::PermissionCatalog>;

inline constexpr std::string_view kOwnCatalogKey = "__app-acl__";
inline constexpr std::string_view kUmbrellaCatalogKey = "core";
inline constexpr std::string_view kDefaultSetName = "default";

// "allow-" / "deny-" followed by the command name with every "_" written "-".
std::string allow_identifier(std::string_view command);
std::string deny_identifier(std::string_view command);

// Files `def` under `identifier` and returns what was filed there before.
std::optional<webview::acl::PermissionDef> insert_permission(PermissionMap& permissions, std::string identifier,
                                                             webview::acl::PermissionDef def);

// Files `catalog` under `key` and returns what was filed there before.
std::optional<webview::acl::PermissionCatalog> insert_permission_catalog(CatalogMap& catalogs, std::string key,
                                                                         webview::acl::PermissionCatalog catalog);

// All eleven catalogs with their permissions and default sets.
CatalogMap build_permission_catalogs();

}  // namespace shell::manifest
