// The newest sign-out stamp this process has acted on (Unix milliseconds,
// 0 at start). Written only by a sequentially consistent exchange.
#pragma once

#include <cstdint>

namespace shell {

std::int64_t load_last_seen_signout();

// Stores `stamp` and returns the value it replaced.
std::int64_t exchange_last_seen_signout(std::int64_t stamp);

}  // namespace shell
