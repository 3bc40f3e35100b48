// The factories of the built-in command groups (see builtin_groups.cpp for
// their registration order).
#pragma once

#include <memory>
#include <string_view>

#include "webview/invocation.h"

namespace webview::detail {

std::unique_ptr<CommandGroup> make_path_group();
std::unique_ptr<CommandGroup> make_window_group();
std::unique_ptr<CommandGroup> make_webview_group();
std::unique_ptr<CommandGroup> make_app_group();
std::unique_ptr<CommandGroup> make_resources_group();
// A registered group with no commands of its own yet: it declines every name.
std::unique_ptr<CommandGroup> make_declining_group(std::string_view name);

}  // namespace webview::detail
