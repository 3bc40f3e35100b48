// Shared pieces of the update commands.
#pragma once

#include <string>
#include <string_view>

#include "webview/invocation.h"

namespace shell {

// Answers the refusal and returns false unless the caller is the
// application's own page.
bool update_caller_trusted(webview::Invocation& call);

// A path as page text: invalid UTF-8 replaced by U+FFFD.
std::string path_text(std::string_view path);

}  // namespace shell
