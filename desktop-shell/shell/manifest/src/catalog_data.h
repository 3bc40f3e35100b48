// The fixed content of the permission catalogs, as plain tables: for each
// command group its commands and the commands that its default set allows.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace shell::manifest::data {

struct CommandGroup {
    std::string_view catalog_key;  // "__app-acl__" or "core:<group>"
    std::span<const std::string_view> commands;
    // The commands of the default set's allow- permissions, in stored order;
    // nullopt when the catalog has no default set.
    std::optional<std::span<const std::string_view>> default_set;
};

// The application's own commands ("__app-acl__") and the nine built-in groups,
// in catalog key order.
std::span<const CommandGroup> command_groups();

// The built-in groups whose default sets the umbrella catalog "core" bundles,
// in the stored order of its default set.
std::span<const std::string_view> umbrella_members();

}  // namespace shell::manifest::data
