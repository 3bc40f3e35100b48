// System errors as pages see them: the description, then " (os error <n>)".
#pragma once

#include <string>

namespace shell {

std::string os_error_text(int code);

}  // namespace shell
