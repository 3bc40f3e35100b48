// The built-in command groups, in the order they are registered.
#include "event_group.h"
#include "webview/builder.h"

namespace webview {

std::vector<std::unique_ptr<CommandGroup>> make_builtin_command_groups() {
    std::vector<std::unique_ptr<CommandGroup>> groups;
    groups.push_back(make_event_group());
    return groups;
}

}  // namespace webview
