// The switch of the whole shared sign-in: MOVEK_SHARED_SIGNIN, read afresh at
// every call.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

// False only when MOVEK_SHARED_SIGNIN, trimmed of Unicode white space, is
// exactly "0"; unset, not valid UTF-8 or any other value (also "") is on.
bool shared_signin_enabled();

// The same rule on a value (nullopt: unset).
bool shared_signin_enabled_by(std::optional<std::string_view> value);

}  // namespace shell
