// The built-in command groups, in the order they are registered. The image
// and menu groups are registered but have no commands yet, so each of their
// commands answers "Command <name> not found". There is no tray group: its
// commands answer "plugin tray not found".
#include "builtin_group_list.h"
#include "event_group.h"
#include "webview/builder.h"

namespace webview {

std::vector<std::unique_ptr<CommandGroup>> make_builtin_command_groups() {
    std::vector<std::unique_ptr<CommandGroup>> groups;
    groups.push_back(detail::make_path_group());
    groups.push_back(make_event_group());
    groups.push_back(detail::make_window_group());
    groups.push_back(detail::make_webview_group());
    groups.push_back(detail::make_app_group());
    groups.push_back(detail::make_resources_group());
    groups.push_back(detail::make_declining_group("image"));
    groups.push_back(detail::make_declining_group("menu"));
    return groups;
}

}  // namespace webview
