// Builds the permission catalogs from the command tables in catalog_data.
#include "manifest/permission_catalogs.h"

#include <utility>

#include "catalog_data.h"

namespace shell::manifest {
namespace {

using webview::acl::PermissionBundle;
using webview::acl::PermissionCatalog;
using webview::acl::PermissionDef;

std::string with_prefix(std::string_view prefix, std::string_view command) {
    std::string identifier(prefix);
    for (char c : command) identifier.push_back(c == '_' ? '-' : c);
    return identifier;
}

PermissionDef allowing(std::string_view command) {
    PermissionDef def;
    def.identifier = allow_identifier(command);
    def.allowed_commands.emplace_back(command);
    return def;
}

PermissionDef denying(std::string_view command) {
    PermissionDef def;
    def.identifier = deny_identifier(command);
    def.denied_commands.emplace_back(command);
    return def;
}

PermissionBundle default_set(std::vector<std::string> members) {
    return PermissionBundle{std::string(kDefaultSetName), std::string(), std::move(members)};
}

PermissionCatalog group_catalog(const data::CommandGroup& group) {
    PermissionCatalog catalog;
    for (std::string_view command : group.commands) {
        PermissionDef def = allowing(command);
        std::string key = def.identifier;
        insert_permission(catalog.permissions, std::move(key), std::move(def));
    }
    for (std::string_view command : group.commands) {
        PermissionDef def = denying(command);
        std::string key = def.identifier;
        insert_permission(catalog.permissions, std::move(key), std::move(def));
    }
    if (group.default_set) {
        std::vector<std::string> members;
        for (std::string_view command : *group.default_set) members.push_back(allow_identifier(command));
        catalog.default_set = default_set(std::move(members));
    }
    return catalog;
}

PermissionCatalog umbrella_catalog() {
    std::vector<std::string> members;
    for (std::string_view reference : data::umbrella_members()) members.emplace_back(reference);
    PermissionCatalog catalog;
    catalog.default_set = default_set(std::move(members));
    return catalog;
}

}  // namespace

std::string allow_identifier(std::string_view command) { return with_prefix("allow-", command); }

std::string deny_identifier(std::string_view command) { return with_prefix("deny-", command); }

std::optional<PermissionDef> insert_permission(PermissionMap& permissions, std::string identifier,
                                               PermissionDef def) {
    auto [it, inserted] = permissions.try_emplace(std::move(identifier), std::move(def));
    if (inserted) return std::nullopt;
    return std::exchange(it->second, std::move(def));
}

std::optional<PermissionCatalog> insert_permission_catalog(CatalogMap& catalogs, std::string key,
                                                           PermissionCatalog catalog) {
    auto [it, inserted] = catalogs.try_emplace(std::move(key), std::move(catalog));
    if (inserted) return std::nullopt;
    return std::exchange(it->second, std::move(catalog));
}

CatalogMap build_permission_catalogs() {
    CatalogMap catalogs;
    for (const data::CommandGroup& group : data::command_groups())
        insert_permission_catalog(catalogs, std::string(group.catalog_key), group_catalog(group));
    insert_permission_catalog(catalogs, std::string(kUmbrellaCatalogKey), umbrella_catalog());
    return catalogs;
}

}  // namespace shell::manifest
