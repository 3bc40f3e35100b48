// The sign-in lines on standard error: "[movek-signin] <text>". No token,
// secret-store text or lock-error text is ever passed here.
#pragma once

#include <string_view>

namespace shell {

void log_signin(std::string_view text);

}  // namespace shell
