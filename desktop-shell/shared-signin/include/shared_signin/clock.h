// Wall-clock time as stored in the sign-in data.
#pragma once

#include <cstdint>

namespace shared_signin {

// Unix milliseconds of the wall clock (seconds * 1000 + nanoseconds / 1e6,
// rounded down); 0 when the clock is before 1970.
std::int64_t now_ms();

}  // namespace shared_signin
