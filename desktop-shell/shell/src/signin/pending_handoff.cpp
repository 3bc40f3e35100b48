/*
 * Runs the hand-off on its own thread, or on the caller's when none can start, and joins before
 * giving the result.
 */
#include "pending_handoff.h"

#include <pthread.h>

#include <system_error>

namespace shell {

PendingHandoff::PendingHandoff(std::string start_address) : start_address_(std::move(start_address)) {
    try {
        thread_ = std::thread([this] { outcome_ = run_startup_handoff(start_address_); });
        pthread_setname_np(thread_.native_handle(), "startup-signin");
    } catch (const std::system_error&) {
        outcome_ = run_startup_handoff(start_address_);
    }
}

PendingHandoff::~PendingHandoff() { wait(); }

void PendingHandoff::wait() {
    // The join makes the thread's write to outcome_ visible; later calls find nothing to join.
    if (thread_.joinable()) thread_.join();
}

const StartupSigninOutcome& PendingHandoff::outcome() {
    wait();
    return outcome_;
}

}  // namespace shell
