/*
 * Decides from one environment variable whether shared sign-in is on, leaving it on when in doubt.
 */
#include "signin_switch.h"

#include <cstdlib>

#include "shared_signin/white_space.h"

namespace shell {

bool shared_signin_enabled_by(std::optional<std::string_view> value) {
    if (!value || !shared_signin::is_valid_utf8_text(*value)) return true;
    // " 0 " switches it off, while "00" does not.
    return shared_signin::trim_white_space(*value) != "0";
}

bool shared_signin_enabled() {
    const char* value = std::getenv("MOVEK_SHARED_SIGNIN");
    return shared_signin_enabled_by(value ? std::optional<std::string_view>(value) : std::nullopt);
}

}  // namespace shell
