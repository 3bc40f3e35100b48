/*
 * Holds one process-wide atomic stamp, which threads can compare with and replace without a lock.
 */
#include "last_seen_signout.h"

#include <atomic>

namespace shell {

namespace {
std::atomic<std::int64_t> last_seen_signout{0};
}  // namespace

std::int64_t load_last_seen_signout() { return last_seen_signout.load(); }

std::int64_t exchange_last_seen_signout(std::int64_t stamp) {
    return last_seen_signout.exchange(stamp, std::memory_order_seq_cst);
}

}  // namespace shell
