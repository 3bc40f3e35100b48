// Turns permission references ("core:default", "allow-tts-stop") into the
// command names they allow and deny, as the access table addresses them:
// bare names for the application's own catalog, "plugin:<group>|<command>"
// for a built-in catalog "core:<group>".
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "manifest/permission_catalogs.h"

namespace shell::manifest {

struct ResolvedCommands {
    std::set<std::string> allowed;
    std::set<std::string> denied;
};

// A reference without a colon names a permission or set of the own catalog;
// otherwise the text after the last colon names a permission or set (the
// default set is "default") of the catalog before it. Aborts the process on
// a reference that names nothing.
ResolvedCommands resolve_permissions(const CatalogMap& catalogs, std::span<const std::string> references);

// The address of `command` of the catalog `catalog_key` in the access table.
std::string table_command_name(std::string_view catalog_key, std::string_view command);

}  // namespace shell::manifest
