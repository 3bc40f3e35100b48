#include "manifest/permission_resolver.h"

#include <string>

#include "fatal.h"

namespace shell::manifest {
namespace {

using webview::acl::PermissionBundle;
using webview::acl::PermissionCatalog;

constexpr std::string_view kBuiltinPrefix = "core:";
constexpr int kMaxNesting = 8;  // sets of sets; the built-in data nests two deep

class Resolver {
public:
    explicit Resolver(const CatalogMap& catalogs) : catalogs_(catalogs) {}

    void add(std::string_view reference, std::string_view home_catalog, int depth) {
        if (depth > kMaxNesting) fail_build("permission sets nest too deeply at \"" + std::string(reference) + "\"");
        std::string_view catalog_key = home_catalog;
        std::string_view name = reference;
        if (const auto colon = reference.rfind(':'); colon != std::string_view::npos) {
            catalog_key = reference.substr(0, colon);
            name = reference.substr(colon + 1);
        }
        const auto catalog = catalogs_.find(std::string(catalog_key));
        if (catalog == catalogs_.end()) unknown(reference);
        add_named(catalog->first, catalog->second, name, reference, depth);
    }

    ResolvedCommands take() { return std::move(result_); }

private:
    void add_named(const std::string& key, const PermissionCatalog& catalog, std::string_view name,
                   std::string_view reference, int depth) {
        const std::string name_text(name);
        if (const auto permission = catalog.permissions.find(name_text); permission != catalog.permissions.end()) {
            for (const auto& command : permission->second.allowed_commands)
                result_.allowed.insert(table_command_name(key, command));
            for (const auto& command : permission->second.denied_commands)
                result_.denied.insert(table_command_name(key, command));
            return;
        }
        const PermissionBundle* bundle = nullptr;
        if (name == kDefaultSetName && catalog.default_set) bundle = &*catalog.default_set;
        if (const auto found = catalog.bundles.find(name_text); !bundle && found != catalog.bundles.end())
            bundle = &found->second;
        if (!bundle) unknown(reference);
        for (const auto& member : bundle->members) add(member, key, depth + 1);
    }

    [[noreturn]] static void unknown(std::string_view reference) {
        fail_build("unknown built-in permission \"" + std::string(reference) + "\"");
    }

    const CatalogMap& catalogs_;
    ResolvedCommands result_;
};

}  // namespace

std::string table_command_name(std::string_view catalog_key, std::string_view command) {
    if (!catalog_key.starts_with(kBuiltinPrefix)) return std::string(command);
    std::string name = "plugin:";
    name.append(catalog_key.substr(kBuiltinPrefix.size()));
    name.push_back('|');
    name.append(command);
    return name;
}

ResolvedCommands resolve_permissions(const CatalogMap& catalogs, std::span<const std::string> references) {
    Resolver resolver(catalogs);
    for (const auto& reference : references) resolver.add(reference, kOwnCatalogKey, 0);
    return resolver.take();
}

}  // namespace shell::manifest
