// The platform's origin and the session address through which the page
// receives a one-time ticket together with a same-origin next path.
#pragma once

#include <string>
#include <string_view>

#include "movek/build_config.h"

namespace shared_signin {

// "https://" and the platform host: no path, no trailing "/". Every
// account-service address is this origin followed by a path.
inline constexpr std::string_view PLATFORM_ORIGIN = movek::config::kPlatformOrigin;

// PLATFORM_ORIGIN + "/api/sso/session?ticket=<ticket>&next=<next_path>", both
// values percent-encoded.
std::string session_url(std::string_view ticket, std::string_view next_path);

// Keeps ASCII letters, digits and "-._~"; every other byte becomes "%XX"
// (upper-case hexadecimal).
std::string percent_encode_component(std::string_view text);

// The path part of an address or path, as a path that begins with exactly one
// "/": scheme and host are dropped, so the result always stays on the origin
// it is appended to.
std::string safe_next_path(std::string_view address);

}  // namespace shared_signin
