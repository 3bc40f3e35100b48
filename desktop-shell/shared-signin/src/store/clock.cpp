/*
 * Reads the wall clock as milliseconds since 1970, giving 0 on failure or a negative time.
 */
#include "shared_signin/clock.h"

#include <ctime>

namespace shared_signin {

std::int64_t now_ms() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec < 0) return 0;
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace shared_signin
