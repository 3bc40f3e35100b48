// The start-up hand-off on a thread of its own, so that the main window and
// its webview are made while the hand-off talks to the secret store and the
// account service; the window waits for the outcome only when it is about to
// load its address.
#pragma once

#include <string>
#include <thread>

#include "startup_handoff.h"

namespace shell {

class PendingHandoff {
public:
    // Starts `run_startup_handoff` for `start_address`; where no thread can
    // be started, runs it here and now.
    explicit PendingHandoff(std::string start_address);
    ~PendingHandoff();  // waits for the hand-off when nobody has
    PendingHandoff(const PendingHandoff&) = delete;
    PendingHandoff& operator=(const PendingHandoff&) = delete;

    // Waits for the hand-off and gives its outcome.
    const StartupSigninOutcome& outcome();

private:
    void wait();

    std::string start_address_;
    StartupSigninOutcome outcome_;
    std::thread thread_;
};

}  // namespace shell
