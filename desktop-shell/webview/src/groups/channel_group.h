// The layer's channel group: hands stored large results to pages
// ("plugin:__channel|fetch" with {"id": <number>}).
#pragma once

#include <memory>

#include "webview/invocation.h"

namespace webview::detail {

std::unique_ptr<CommandGroup> make_channel_group();

}  // namespace webview::detail
